#pragma once

#include <string>

namespace morvalin {

// The text the error box shows: a full stop is appended when the last character's code lies
// above that of the full stop ("Cannot create file a.jpg" gets one; "…(12)" and "…done." do not).
std::string errorBoxText(const std::string& message);

}  // namespace morvalin
