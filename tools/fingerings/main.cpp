// fbs_fingerings --out DIR: searches the fingering library and writes CHORDS.DAT, Index.dat
// and the readable listing fingerings.txt into DIR. It writes nothing when any fingering
// breaks a rule or does not fit the file formats.

#include "core/fingering/ChordLibrary.h"
#include "core/fingering/LibraryBuilder.h"
#include "tools/fingerings/Listing.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string_view>

namespace {

// Exit codes are 1 when the encoded library has refusals, and 2 for a bad command line or a failed
// write.
constexpr int kRefused = 1;
constexpr int kFailed = 2;

bool WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    // The stream state is checked after close, so a file that would not open, a short write and a
    // failed close are all reported.
    if (!file) {
        std::cerr << "fbs_fingerings: cannot write " << path << "\n";
        return false;
    }
    return true;
}

std::string_view AsText(const std::vector<std::uint8_t>& bytes) {
    // Views the bytes in place without copying, so the view is valid only while the vector lives.
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

} // namespace

int main(int argc, char** argv) {
    using namespace fbs;
    if (argc != 3 || std::string_view(argv[1]) != "--out") {
        std::cerr << "usage: fbs_fingerings --out DIR\n";
        return kFailed;
    }
    const std::filesystem::path folder = argv[2];
    // The time reported covers building, encoding and listing, not writing the files.
    const auto start = std::chrono::steady_clock::now();
    const fingerings::Library library = fingerings::BuildLibrary();
    const fingerings::LibraryFiles files = fingerings::EncodeLibrary(library);
    if (!files.refusals.empty()) {
        std::cerr << "fbs_fingerings: refusing to write a library that breaks the rules:\n";
        for (const std::string& refusal : files.refusals) {
            std::cerr << "  " << refusal << "\n";
        }
        return kRefused;
    }
    const std::string listing = fingerings::LibraryListing(library);
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    std::error_code error;
    // The error code is left unchecked, and the writes below report any file they cannot write.
    std::filesystem::create_directories(folder, error);
    // The && chain stops at the first failed write, so later files are skipped while earlier ones
    // stay on disk.
    const bool written =
        WriteFile(folder / LibraryFileName(LibraryFile::ChordsDat), AsText(files.chordsDat)) &&
        WriteFile(folder / LibraryFileName(LibraryFile::IndexDat), AsText(files.indexDat)) &&
        WriteFile(folder / "fingerings.txt", listing);
    if (!written) {
        return kFailed;
    }
    // The fingering count is the chord data's byte count divided by kChordRecordSize.
    std::cout << "fbs_fingerings: " << files.chordsDat.size() / kChordRecordSize
              << " fingerings for " << library.size() << " chords written to " << folder.string()
              << " (searched in " << elapsed.count() << " ms)\n";
    return 0;
}
