#include "io/photometric.h"

namespace morvalin {

PhotometricReadResult readEulumdat(std::string_view, const std::string& fileName) {
  return {std::nullopt, "EULUMDAT zatím nelze číst: " + fileName};
}

}  // namespace morvalin
