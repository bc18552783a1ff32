/*
 * Keeps a settings file as its list of lines and parses a line only when a lookup needs it, so
 * comments, blank lines and unknown lines are written back as they were. Lookups compare section
 * and key names without regard to ASCII case and take the first match. writeText changes a value
 * in place or inserts a new line, and save writes every line back through ReplaceFile. A file that
 * could not be read is never saved over. The Profile functions load the file afresh on each call.
 */
#include "core/settings/IniFile.h"

#include "core/settings/FileIo.h"

#include <climits>
#include <utility>

namespace fbs {

namespace {

// A settings file is a few hundred bytes; anything far larger is not one, and reading it whole
// could exhaust memory.
constexpr std::size_t maxFileSize = 1 << 20;

// Holds no newline, since lines are split before they are trimmed.
constexpr std::string_view blanks = " \t\v\f\r";

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// ASCII-only: the bytes of other characters must match exactly.
bool equalIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

bool hasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != text.npos;
}

// What a line means to a reader. Lines that are neither a header nor an entry (comments,
// blank lines, garbage) are kept but never looked at.
struct ParsedLine {
    enum class Kind { header, entry, other };
    Kind kind = Kind::other;
    std::string_view name;
    std::string_view value;
};

// A header's name runs to its last ']', so "[a]b]" names a]b and text after it is dropped; a '['
// line with no ']' is neither header nor entry. An entry splits at its first '=', so a value may
// hold more of them. The views point into `line` and last only while it stays unchanged.
ParsedLine parseLine(std::string_view line) {
    const std::string_view text = TrimBlanks(line);
    if (text.starts_with('[')) {
        const std::size_t close = text.rfind(']');
        if (close == text.npos) {
            return {};
        }
        return {ParsedLine::Kind::header, TrimBlanks(text.substr(1, close - 1)), {}};
    }
    const std::size_t equals = text.find('=');
    if (text.starts_with(';') || equals == text.npos) {
        return {};
    }
    return {ParsedLine::Kind::entry, TrimBlanks(text.substr(0, equals)),
            TrimBlanks(text.substr(equals + 1))};
}

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Cuts after `count` UTF-8 characters, never inside one.
std::string_view firstCharacters(std::string_view text, std::size_t count) {
    // Counts lead bytes; reaching the one after `count` cuts just before it. For "héllo" with
    // count 2, h and é are seen, and the l at byte 3 is the third lead byte, giving "hé". A count
    // of 0 gives an empty view.
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!isContinuationByte(text[i]) && seen++ == count) {
            return text.substr(0, i);
        }
    }
    return text;
}

// Reads only leading digits: "12px" is 12, and "-5" and "x" are 0. The check after each step keeps
// value at most INT_MAX * 10 + 9, so the long long cannot overflow, and the result is clamped to
// INT_MAX.
int leadingDigitsValue(std::string_view text) {
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            break;
        }
        value = value * 10 + (c - '0');
        if (value > INT_MAX) {
            return INT_MAX;
        }
    }
    return static_cast<int>(value);
}

// Splits at each newline and drops one carriage return before it. A final newline adds no empty
// line, and empty text gives no lines. text() ends every line with a bare newline, so a file with
// carriage returns loses them when saved.
std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        lines.emplace_back(line);
        text.remove_prefix(end == text.npos ? text.size() : end + 1);
    }
    return lines;
}

} // namespace

// An all-blank text gives an empty view.
std::string_view TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == text.npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

IniFile::IniFile(std::filesystem::path path)
    : path_(std::move(path)) {}

// A missing file loads as empty and keeps no error, so saving creates it; any other failure is
// kept, so save refuses to overwrite what could not be read.
IniFile IniFile::load(std::filesystem::path path) {
    IniFile file(std::move(path));
    FileContents content = ReadWholeFile(file.path_, maxFileSize);
    file.lines_ = splitLines(content.bytes);
    if (!content.missing) {
        file.readError_ = content.error;
    }
    return file;
}

// Only a missing key or an empty value gives the fallback; a value with no leading digits gives 0.
int IniFile::readInt(std::string_view section, std::string_view key, int fallback) const {
    const std::optional<std::string_view> value = findValue(section, key);
    if (!value || value->empty()) {
        return fallback;
    }
    return leadingDigitsValue(*value);
}

std::string IniFile::readText(std::string_view section, std::string_view key,
                              std::string_view fallback) const {
    // The fallback is also cut to maxTextLength characters; the view into lines_ is copied before
    // returning.
    return std::string(firstCharacters(findValue(section, key).value_or(fallback), maxTextLength));
}

bool IniFile::writeText(std::string_view section, std::string_view key, std::string_view value) {
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    // A line break in any part would split the line, and a key with '=' or starting with '[' or
    // ';' would parse as something else; a section holding ']' is refused too. Both names are
    // trimmed because reading trims them.
    if (section.empty() || key.empty() || hasLineBreak(section) || hasLineBreak(key) ||
        hasLineBreak(value) || section.find(']') != section.npos || key.find('=') != key.npos ||
        key.starts_with('[') || key.starts_with(';')) {
        return false;
    }
    const std::optional<std::size_t> found = findSection(section);
    // A new section goes at the end under the caller's spelling; an existing one keeps its own.
    const std::size_t header = found ? *found : appendSection(section);
    if (const std::optional<std::size_t> line = findKey(header, key)) {
        // The file's own spelling of the key stays.
        const std::string name(parseLine(lines_[*line]).name);
        // The name was copied first because the parsed view pointed into the line this assignment
        // replaces.
        lines_[*line] = name + "=" + std::string(value);
    } else {
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertionPoint(header)),
                      std::string(key) + "=" + std::string(value));
    }
    return true;
}

// Only the first matching key of the first matching section goes; the header stays even when its
// section is left empty.
void IniFile::removeKey(std::string_view section, std::string_view key) {
    const std::optional<std::size_t> header = findSection(section);
    if (!header) {
        return;
    }
    if (const std::optional<std::size_t> line = findKey(*header, key)) {
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*line));
    }
}

std::optional<RuntimeError> IniFile::save() const {
    // A file that failed to load for any reason other than being absent is never overwritten.
    if (readError_) {
        return readError_;
    }
    return ReplaceFile(path_, text());
}

// The first header whose name matches wins; later sections of the same name are never read or
// written.
std::optional<std::size_t> IniFile::findSection(std::string_view section) const {
    section = TrimBlanks(section);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const ParsedLine line = parseLine(lines_[i]);
        if (line.kind == ParsedLine::Kind::header && equalIgnoringCase(line.name, section)) {
            return i;
        }
    }
    return std::nullopt;
}

// Gives the next header's index, or the line count when the section is last.
std::size_t IniFile::sectionEnd(std::size_t header) const {
    std::size_t end = header + 1;
    while (end < lines_.size() && parseLine(lines_[end]).kind != ParsedLine::Kind::header) {
        ++end;
    }
    return end;
}

std::optional<std::size_t> IniFile::findKey(std::size_t header, std::string_view key) const {
    key = TrimBlanks(key);
    const std::size_t end = sectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
        const ParsedLine line = parseLine(lines_[i]);
        if (line.kind == ParsedLine::Kind::entry && equalIgnoringCase(line.name, key)) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::string_view> IniFile::findValue(std::string_view section,
                                                   std::string_view key) const {
    const std::optional<std::size_t> header = findSection(section);
    if (!header) {
        return std::nullopt;
    }
    const std::optional<std::size_t> line = findKey(*header, key);
    if (!line) {
        return std::nullopt;
    }
    return parseLine(lines_[*line]).value;
}

// A blank line goes before a new header unless the file is empty or already ends in a blank line.
std::size_t IniFile::appendSection(std::string_view section) {
    if (!lines_.empty() && !TrimBlanks(lines_.back()).empty()) {
        lines_.emplace_back();
    }
    lines_.push_back("[" + std::string(section) + "]");
    return lines_.size() - 1;
}

// After the section's last non-blank line, so that the blank line separating it from the next
// section stays a separator.
std::size_t IniFile::insertionPoint(std::size_t header) const {
    // With "[a]", "x=1", "", "[b]", the section ends at 3; the blank at 2 is stepped back over,
    // and a new key goes in at 2, before the blank.
    std::size_t end = sectionEnd(header);
    while (end > header + 1 && TrimBlanks(lines_[end - 1]).empty()) {
        --end;
    }
    return end;
}

std::string IniFile::text() const {
    std::string text;
    for (const std::string& line : lines_) {
        // Every line, the last included, ends with a newline.
        text += line;
        text += '\n';
    }
    return text;
}

int ReadProfileInt(std::string_view section, std::string_view key, int fallback,
                   const std::filesystem::path& file) {
    // Each call reads the file again; nothing is kept between calls.
    return IniFile::load(file).readInt(section, key, fallback);
}

std::string ReadProfileText(std::string_view section, std::string_view key,
                            std::string_view fallback, const std::filesystem::path& file) {
    return IniFile::load(file).readText(section, key, fallback);
}

std::optional<RuntimeError> WriteProfileText(std::string_view section, std::string_view key,
                                             std::string_view value,
                                             const std::filesystem::path& file) {
    IniFile ini = IniFile::load(file);
    // A refused section or key leaves the file untouched and reports pathFileAccess.
    if (!ini.writeText(section, key, value)) {
        return errors::pathFileAccess();
    }
    return ini.save();
}

} // namespace fbs
