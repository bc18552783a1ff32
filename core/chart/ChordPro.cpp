/*
 * Reads ChordPro song text into the chords it uses, the chord definitions it gives, and warnings
 * for what it passes over; it also writes one chord back as a define directive. Bytes become UTF-8
 * first and are then split into lines. Reader keeps the song and the current 1-based line number,
 * so each chord, definition and warning carries the line it came from. A line is a comment, a
 * brace directive, or text whose bracketed chords are collected. A definition's base-fret-relative
 * frets become absolute frets, the reverse of ChordProDefineLine.
 */
#include "core/chart/ChordPro.h"

#include <algorithm>
#include <cctype>

namespace fbs {

namespace {

using fingerings::Frets;
using fingerings::kMuted;
using fingerings::kOpen;

// The highest fret a definition may reach: past it no guitar has frets.
constexpr int kHighestFret = 24;

// Only space and tab are blanks; other whitespace stays inside words.
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string lowered(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Runs of blanks separate words, so no empty word is ever returned.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> found;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && isBlank(text[at]))
            ++at;
        const std::size_t start = at;
        while (at < text.size() && !isBlank(text[at]))
            ++at;
        if (at > start)
            found.push_back(text.substr(start, at - start));
    }
    return found;
}

// The length of the UTF-8 sequence starting at `at`, or 0 when it is none.
std::size_t utf8SequenceLength(std::string_view bytes, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    // Leads 0xC0 and 0xC1, and those from 0xF5 up, start no sequence. Each following byte must be
    // 10xxxxxx, and a sequence cut off by the end gives 0.
    const std::size_t length = lead < 0x80                   ? 1
                               : lead >= 0xC2 && lead < 0xE0 ? 2
                               : lead >= 0xE0 && lead < 0xF0 ? 3
                               : lead >= 0xF0 && lead < 0xF5 ? 4
                                                             : 0;
    if (length == 0 || at + length > bytes.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
    }
    return length;
}

// One bad sequence anywhere makes the whole text count as not UTF-8.
bool isUtf8(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = utf8SequenceLength(bytes, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

// Each byte is taken as the code point of the same value: below 0x80 it stays as it is, and above
// it becomes two bytes, so 0xE9 becomes 0xC3 0xA9. Reserving twice the size covers the worst case.
std::string latin1AsUtf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            text += c;
        } else {
            text += static_cast<char>(0xC0 | (byte >> 6));
            text += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return text;
}

// A number of at most three decimal digits.
std::optional<int> smallNumber(std::string_view text) {
    // No sign is accepted, so "-1" is no number here and is left to isMutedWord; leading zeros
    // read normally, "007" as 7.
    if (text.empty() || text.size() > 3 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int value = 0;
    for (const char c : text)
        value = value * 10 + (c - '0');
    return value;
}

bool isMutedWord(std::string_view word) {
    return word == "x" || word == "X" || word == "N" || word == "n" || word == "-" || word == "-1";
}

// line is set by ReadChordProSong before each readLine, and warn tags each warning with it.
struct Reader {
    ChordProSong song;
    int line = 0;

    void warn(std::string text) { song.warnings.push_back({line, std::move(text)}); }

    void readLine(std::string_view text);
    void readDirective(std::string_view text);
    void readDefinition(std::string_view text);
    void readChord(std::string_view text);
};

void Reader::readLine(std::string_view text) {
    // Only a first non-blank '#' or '{' makes a comment or a directive; a brace later in the line
    // does not.
    const std::string_view content = trimmed(text);
    if (content.starts_with('#'))
        return;
    if (content.starts_with('{')) {
        readDirective(content);
        return;
    }
    // Chords are searched in the untrimmed line, each [ matched with the next ]: "[G]Hello
    // [C]world" gives G and C. An unclosed [ ends the line after the chords already kept.
    for (std::size_t at = text.find('['); at != std::string_view::npos; at = text.find('[', at)) {
        const std::size_t end = text.find(']', at);
        if (end == std::string_view::npos) {
            warn("a [ is not closed by ]; the rest of the line is read past");
            return;
        }
        readChord(trimmed(text.substr(at + 1, end - at - 1)));
        at = end + 1;
    }
}

void Reader::readDirective(std::string_view text) {
    // Anything after the first } is ignored.
    const std::size_t end = text.find('}');
    if (end == std::string_view::npos) {
        warn("a { is not closed by }; the line is read past");
        return;
    }
    const std::string_view inside = trimmed(text.substr(1, end - 1));
    // The name ends at the first ':' or blank, whichever comes first, and is the whole inside when
    // there is neither. In "define: Am frets x 0 2 2 1 0" the name is "define", and the text after
    // the ':' goes to readDefinition.
    const std::size_t nameEnd = std::min(inside.find(':'), inside.find_first_of(" \t"));
    const std::string name = lowered(trimmed(inside.substr(0, nameEnd)));
    // Every other directive is passed over without a warning.
    if (name == "define" || name == "chord" || name == "define-guitar" || name == "chord-guitar")
        readDefinition(nameEnd < inside.size() ? inside.substr(nameEnd + 1) : std::string_view());
}

void Reader::readChord(std::string_view text) {
    // plain drops dots and blanks and upper-cases, only to recognise "N.C." and bar lines such as
    // "|" or ":|"; the chord kept is the original text. The tests run in order, so a leading '*'
    // is caught before anything else.
    std::string plain;
    for (const char c : text) {
        if (c != '.' && !isBlank(c))
            plain += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    const std::string quoted = "[" + std::string(text) + "]";
    if (text.starts_with('*'))
        warn("the annotation " + quoted + " is no chord; read past");
    else if (plain == "NC")
        warn(quoted + " (no chord) is read past");
    else if (plain.find('|') != std::string::npos &&
             plain.find_first_not_of("|:") == std::string::npos)
        warn("the bar line " + quoted + " is read past");
    else if (text.empty())
        warn("an empty [] is read past");
    else
        song.chords.push_back({std::string(text), line});
}

void Reader::readDefinition(std::string_view text) {
    const std::vector<std::string_view> parts = words(text);
    if (parts.empty()) {
        warn("a definition names no chord; read past");
        return;
    }
    // The first word is the chord name; a trailing ':' is cut unless it is the whole word.
    std::string_view name = parts.front();
    if (name.size() > 1 && name.ends_with(':'))
        name.remove_suffix(1);
    const std::string definition = "the definition of " + std::string(name);
    std::optional<int> baseFret = 1;
    std::optional<std::array<std::string_view, kStringCount>> fretWords;
    std::optional<std::array<std::string_view, kStringCount>> fingerWords;
    // Keywords match in any case. base-fret takes the next word, and frets and fingers the next
    // kStringCount words. A keyword without enough words after it, and any other word, is skipped,
    // and a later keyword replaces an earlier one.
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::string keyword = lowered(parts[i]);
        if (keyword == "base-fret" && i + 1 < parts.size()) {
            baseFret = smallNumber(parts[++i]);
        } else if ((keyword == "frets" || keyword == "fingers") &&
                   i + kStringCount < parts.size()) {
            std::array<std::string_view, kStringCount> values;
            std::copy_n(parts.begin() + static_cast<std::ptrdiff_t>(i + 1), kStringCount,
                        values.begin());
            (keyword == "frets" ? fretWords : fingerWords) = values;
            i += kStringCount;
        }
    }
    if (!fretWords) {
        warn(definition + " gives no six frets; read past");
        return;
    }
    // A base-fret word that is no number of at most three digits leaves baseFret empty and is
    // refused here.
    if (!baseFret || *baseFret < 1 || *baseFret > kHighestFret) {
        warn(definition + " has a base-fret that is no fret from 1 to 24; read past");
        return;
    }
    ChordProDefinition read{std::string(name), line, {}, std::nullopt};
    // Frets are relative to the base fret: with base-fret 5, "x 1 3 3 2 1" becomes muted, 5, 7, 7,
    // 6, 5, while 0 stays open whatever the base. A fret past 24, such as 6 on base-fret 20, or
    // any unreadable word drops the whole definition.
    for (std::size_t string = 0; string < kStringCount; ++string) {
        const std::string_view word = (*fretWords)[string];
        const std::optional<int> fret = smallNumber(word);
        if (isMutedWord(word)) {
            read.frets[string] = kMuted;
        } else if (fret && (*fret == 0 || *baseFret + *fret - 1 <= kHighestFret)) {
            read.frets[string] = *fret == 0 ? kOpen : *baseFret + *fret - 1;
        } else {
            warn(definition + " has the fret \"" + std::string(word) +
                 "\", which is no fret number, 0 or x; read past");
            return;
        }
    }
    // Fingers are all or nothing: muted words count as 0, and one finger above 4 or any other
    // unreadable word leaves fingers unset, so the definition keeps its frets only.
    if (fingerWords) {
        std::array<int, kStringCount> fingers{};
        bool readable = true;
        for (std::size_t string = 0; string < kStringCount; ++string) {
            const std::string_view word = (*fingerWords)[string];
            const std::optional<int> finger = smallNumber(word);
            readable = readable && (isMutedWord(word) || (finger && *finger <= 4));
            fingers[string] = finger.value_or(0);
        }
        if (readable)
            read.fingers = fingers;
        else
            warn(definition + " has fingers other than 0 to 4; the program finds its own");
    }
    song.definitions.push_back(std::move(read));
}

} // namespace

std::string ChordProText(std::string_view bytes) {
    // The byte order mark is removed before the UTF-8 check. Only when the whole remainder is
    // valid UTF-8 is it kept as it is; otherwise every byte is read as Latin-1.
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    if (bytes.starts_with(ByteOrderMark))
        bytes.remove_prefix(ByteOrderMark.size());
    return isUtf8(bytes) ? std::string(bytes) : latin1AsUtf8(bytes);
}

ChordProSong ReadChordProSong(std::string_view bytes) {
    const std::string text = ChordProText(bytes);
    Reader reader;
    std::size_t at = 0;
    // A carriage return, a line feed, or the pair of them ends a line, the pair counting once. The
    // count goes up before the line is read, so the first line is 1, and a final line break adds
    // no empty line.
    while (at < text.size()) {
        const std::size_t end = std::min(text.find_first_of("\r\n", at), text.size());
        ++reader.line;
        reader.readLine(std::string_view(text).substr(at, end - at));
        at = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return std::move(reader.song);
}

std::string ChordProDefineLine(const std::string& name, int baseFret, const Frets& frets,
                               const std::array<int, kStringCount>& fingers) {
    // Frets go back to numbers relative to baseFret, fret - baseFret + 1, so fret 7 on base 5 is
    // written 3, which readDefinition reads back as 7. Muted is written x and open 0, and fingers
    // are written as given.
    std::string line = "{define: " + name + " base-fret " + std::to_string(baseFret) + " frets";
    for (const int fret : frets) {
        line += " ";
        line += fret == kMuted  ? std::string("x")
                : fret == kOpen ? std::string("0")
                                : std::to_string(fret - baseFret + 1);
    }
    line += " fingers";
    for (const int finger : fingers)
        line += " " + std::to_string(finger);
    return line + "}";
}

} // namespace fbs
