#pragma once

#include <string>

namespace morvalin {

enum class FileAccess { Reading, Writing };

// Why the system refused a file, in the program's language for the reasons users meet most and
// as the system words it otherwise. Reading and writing word some reasons differently: a reader
// misses the permission to read, a save may lack space or meet a read-only disk.
std::string systemReasonText(int error, FileAccess access);

}  // namespace morvalin
