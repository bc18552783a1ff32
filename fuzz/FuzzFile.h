#pragma once

// The readers that take a path get the input as a file in a folder of the fuzzer's own, in
// memory when the system offers it, so that a million inputs do not wear a disk. The folder
// goes when the fuzzer exits.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace fbs::fuzz {

// Never destroyed: the exit handler that removes the folder runs after static destructors.
inline const std::filesystem::path& FuzzFolder() {
    static const auto* folder = [] {
        const std::filesystem::path shm = "/dev/shm";
        const auto base =
            std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
        auto* path = new std::filesystem::path(base / ("fbs-fuzz-" + std::to_string(::getpid())));
        std::filesystem::create_directories(*path);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(FuzzFolder(), ignored);
        });
        return path;
    }();
    return *folder;
}

inline std::filesystem::path WriteInput(std::string_view name, std::string_view bytes) {
    const auto path = FuzzFolder() / name;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
}

} // namespace fbs::fuzz
