#include "io/photometric.h"

namespace morvalin {

PhotometricReadResult readIes(std::string_view, const std::string& fileName) {
  return {std::nullopt, "IES zatím nelze číst: " + fileName};
}

}  // namespace morvalin
