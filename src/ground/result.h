#pragma once

#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace morvalin {

// Why something the user asked for could not be done: the message shown to the user, already in
// the user's language (UTF-8), and the system's error number (errno) where the system gave the
// cause, 0 where it did not.
struct Failure {
  std::string message;
  int systemError = 0;
};

template <typename T>
class Result;

// Whether a U makes the value of a Result<T>: anything a T is made from, except a Result or a
// Failure, which have constructors of their own.
template <typename T, typename U>
inline constexpr bool kMakesValue =
    std::is_constructible_v<T, U&&> && !std::is_same_v<std::remove_cvref_t<U>, Result<T>> &&
    !std::is_same_v<std::remove_cvref_t<U>, Failure>;

// A value or the Failure that prevented it. Failures the user can meet (a file that cannot be
// read or written, a picture that cannot be drawn) travel as values; exceptions are left to
// programming errors, among them asking a failed Result for its value.
template <typename T>
class [[nodiscard]] Result {
 public:
  template <typename U = T, typename = std::enable_if_t<kMakesValue<T, U>>>
  Result(U&& value) : state_(std::in_place_index<0>, std::forward<U>(value)) {}
  Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

  bool has_value() const { return state_.index() == 0; }
  explicit operator bool() const { return has_value(); }

  T& value() & {
    requireValue();
    return *std::get_if<0>(&state_);
  }
  const T& value() const& {
    requireValue();
    return *std::get_if<0>(&state_);
  }
  T&& value() && {
    requireValue();
    return std::move(*std::get_if<0>(&state_));
  }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T&& operator*() && { return std::move(*this).value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  const Failure& error() const {
    if (has_value()) throw std::logic_error("Result::error() on a value");
    return *std::get_if<1>(&state_);
  }

 private:
  void requireValue() const {
    if (!has_value()) throw std::logic_error("Result::value() on a failure: " + error().message);
  }

  std::variant<T, Failure> state_;
};

// Success without a value, or the Failure.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Failure failure) : failure_(std::move(failure)), failed_(true) {}

  bool has_value() const { return !failed_; }
  explicit operator bool() const { return has_value(); }
  void value() const {
    if (failed_) throw std::logic_error("Result::value() on a failure: " + failure_.message);
  }
  const Failure& error() const {
    if (!failed_) throw std::logic_error("Result::error() on a value");
    return failure_;
  }

 private:
  Failure failure_;
  bool failed_ = false;
};

}  // namespace morvalin
