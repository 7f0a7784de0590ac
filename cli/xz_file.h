// Reading a file compressed with xz, as the golden outputs are recorded.
#pragma once

#include <filesystem>
#include <string>

namespace qomar::cli {

// The decompressed contents of `path`. Throws std::runtime_error naming the
// file when it cannot be read or is no valid xz stream.
std::string read_xz_file(const std::filesystem::path& path);

}  // namespace qomar::cli
