#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace morvalin {

// Writes the bytes to the file so that the file is replaced only once every byte is on disk:
// on any failure an existing file keeps its old content and no partial file is left.
// Throws Error("Cannot create file <name>") when the file cannot be created, or an Error naming
// the file when writing or replacing fails.
void writeFileReplacing(const std::string& fileName, const std::vector<std::uint8_t>& bytes);

}  // namespace morvalin
