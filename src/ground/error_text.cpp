#include "ground/error.h"

namespace morvalin {

std::string errorBoxText(const std::string& message) {
  if (message.empty()) return message;
  // Any byte of a multi-byte UTF-8 sequence is above '.', as is the character it encodes.
  const auto last = static_cast<unsigned char>(message.back());
  if (last > static_cast<unsigned char>('.')) return message + ".";
  return message;
}

}  // namespace morvalin
