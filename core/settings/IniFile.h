#pragma once

#include "core/settings/RuntimeError.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fbs {

// The blanks that profile files ignore around section names, key names and values.
std::string_view TrimBlanks(std::string_view text);

// A settings file in the INI format: "[Section]" lines and "Key=Value"
// lines, names compared without regard to ASCII case. The file is held as its lines so that a
// rewrite leaves every line it does not change (comments, unknown keys, sections of other
// versions, even lines it cannot make sense of) exactly where it was.
//
// Load once, read and write any number of keys in memory, then save once.
class IniFile {
public:
    // Longest text a read returns, in characters; longer values are cut, so that a damaged or
    // hand-edited file cannot hand the program a text longer than any setting it writes.
    static constexpr std::size_t maxTextLength = 255;

    // A missing file (or folder) reads as an empty one. A file that exists but cannot be read
    // also reads as empty, and then refuses to be saved, so that it is never replaced by what
    // little we would know of it.
    static IniFile load(std::filesystem::path path);

    // The value's leading decimal digits ("12abc" gives 12, "abc" gives 0, a value too large
    // for an int gives the largest int); `fallback` when the section or key is missing or the
    // value is empty.
    int readInt(std::string_view section, std::string_view key, int fallback) const;

    // The value, or `fallback` when the section or key is missing; at most maxTextLength
    // characters either way.
    std::string readText(std::string_view section, std::string_view key,
                         std::string_view fallback) const;

    // Sets the value in memory, adding the section and the key when they are missing. Returns
    // false, changing nothing, when the names or the value cannot be stored on one line (a line
    // break anywhere, '=' in the key, ']' in the section, an empty name).
    bool writeText(std::string_view section, std::string_view key, std::string_view value);

    // Takes the key's line out of the section, if it is there.
    void removeKey(std::string_view section, std::string_view key);

    // Replaces the file with the lines in memory, written with line feeds. The new text goes to
    // a temporary file in the same folder that is then renamed over the old one, so on any
    // failure the old file stays as it was; the failure is returned, never thrown.
    std::optional<RuntimeError> save() const;

private:
    explicit IniFile(std::filesystem::path path);

    std::optional<std::size_t> findSection(std::string_view section) const;
    std::size_t sectionEnd(std::size_t header) const;
    std::optional<std::size_t> findKey(std::size_t header, std::string_view key) const;
    std::optional<std::string_view> findValue(std::string_view section, std::string_view key) const;
    std::size_t appendSection(std::string_view section);
    std::size_t insertionPoint(std::size_t header) const;
    std::string text() const;

    std::filesystem::path path_;
    std::vector<std::string> lines_;
    std::optional<RuntimeError> readError_;
};

// One-call forms for a single key; each loads the file, and the write also saves it.
int ReadProfileInt(std::string_view section, std::string_view key, int fallback,
                   const std::filesystem::path& file);
std::string ReadProfileText(std::string_view section, std::string_view key,
                            std::string_view fallback, const std::filesystem::path& file);
std::optional<RuntimeError> WriteProfileText(std::string_view section, std::string_view key,
                                             std::string_view value,
                                             const std::filesystem::path& file);

} // namespace fbs
