#pragma once

#include <stdexcept>
#include <string>

namespace morvalin {

// An error that ends an event handler and is shown to the user in the error box.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The text the error box shows: a full stop is appended when the last character's code lies
// above that of the full stop ("Cannot create file a.jpg" gets one; "…(12)" and "…done." do not).
std::string errorBoxText(const std::string& message);

}  // namespace morvalin
