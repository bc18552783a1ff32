#pragma once

#include "core/settings/RuntimeError.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace fbs {

// The numbered error (53, 57, 61, 70, 71, 75, 76) that a failed system call's errno means.
RuntimeError ErrorFromErrno(int error);

struct FileContents {
    std::string bytes;
    bool missing = false; // the file or its folder does not exist
    std::optional<RuntimeError> error;
};

// Reads a whole regular file of at most maxSize bytes. Anything else (a folder, a device, a
// FIFO, a larger file) is refused with an error instead of being read or waited on.
FileContents ReadWholeFile(const std::filesystem::path& path, std::size_t maxSize);

// Replaces the file's contents: the bytes go to a temporary file in the same folder, which is
// then renamed over the old one, so that on any failure the old file stays byte-identical. The
// failure is returned, never thrown.
std::optional<RuntimeError> ReplaceFile(const std::filesystem::path& path, std::string_view bytes);

} // namespace fbs
