#pragma once

#include <string>

#include "ground/result.h"

namespace morvalin {

// The message of a failed result, empty for one that holds a value, so that a test states the
// outcome it expects as one text, success included.
template <typename T>
std::string failureMessage(const Result<T>& result) {
  return result ? std::string() : result.error().message;
}

}  // namespace morvalin
