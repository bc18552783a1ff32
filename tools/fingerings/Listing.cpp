/*
 * Turns a built Library into a readable text listing: a title, a summary of counts, the reading
 * key and rules text, then one heading per chord and one line per fingering. LibraryListing orders
 * chords by root and parses each stored shape text into a Fingering. The helpers format the frets,
 * finger marks, base fret, inversion and barre into fixed-width columns.
 */
#include "tools/fingerings/Listing.h"

#include "core/fingering/Fingering.h"
#include "core/fingering/ShapeText.h"
#include "core/music/Formulas.h"

#include <algorithm>
#include <cstdio>

namespace fbs::fingerings {

namespace {

// Each fret or finger column is right-aligned to this many characters.
constexpr int kFretWidth = 3;

// How to read a line, and the rules every chord's list is made by.
constexpr const char* kHowToRead =
    "Frets from string 6 (low E) to string 1 (high E): x not played, 0 open.\n"
    "Fingers: 1 index, 2 middle, 3 ring, 4 little; a finger on two strings or more lies\n"
    "across them as a barre (the index only ever on the lowest fret).\n"
    "\n"
    "How each chord's list is made, as a chord book would:\n"
    "- The main grip comes first: the open chord beginners learn, or else the lower of the\n"
    "  E-form and A-form barres. The rest follow up the neck, open chords first.\n"
    "- Every grip the book teaches is in: the open chords and small first-position grips,\n"
    "  with the fingers that keep the usual changes easy, and the movable forms at every\n"
    "  root (E form, A form, C form, the m7 shell on string 6, and the A form and E form on\n"
    "  four strings).\n"
    "- The search adds the best voicing of each other grip: every string a chord tone, every\n"
    "  tone needed (a seventh chord may leave out its fifth), the root in the bass, the\n"
    "  sounding strings together, four fingers within four frets, up to the twelfth fret.\n"
    "- The search leaves out sounds books avoid: a minor third or closer right above a bass\n"
    "  below C3, an open string a semitone from another note, and a doubled third in a chord\n"
    "  of four tones.\n"
    "- At most 15 fingerings a chord.\n";

std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    // Keeps the span from the first to the last non-space character, so empty or all-space text
    // gives an empty string.
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string Column(const std::string& text) {
    // Pads on the left to width 3, so "x" becomes "  x" and "12" becomes " 12". Text longer than 3
    // gets no padding and is not cut.
    return std::string(kFretWidth - std::min<std::size_t>(text.size(), kFretWidth), ' ') + text;
}

std::string FretsText(const Frets& frets) {
    std::string text;
    for (int fret : frets) {
        text += Column(fret == kMuted ? "x" : std::to_string(fret));
    }
    return text;
}

std::string MarkText(StringMark mark) {
    switch (mark) {
    case StringMark::Muted:
        return "x";
    case StringMark::Open:
        return "0";
    default:
        // Any other mark is printed as its underlying integer value.
        return std::to_string(static_cast<int>(mark));
    }
}

std::string FingersText(const Fingering& shape) {
    std::string text;
    for (int column = 0; column < kColumns; ++column) {
        text += Column(MarkText(shape.mark(column)));
    }
    return text;
}

// Reports a barre when one finger sits in two neighbouring columns of a grid row. Only adjacent
// columns are compared.
bool HasBarre(const Fingering& shape) {
    for (int row = 0; row < kGridRows; ++row) {
        for (int column = 0; column + 1 < kColumns; ++column) {
            const int finger = shape.fingerAt(row, column);
            if (finger != kNoFinger && finger == shape.fingerAt(row, column + 1)) {
                return true;
            }
        }
    }
    return false;
}

std::string ChordHeading(int root, int formula) {
    std::string heading = Trimmed(ViewerName(root, 0, formula));
    // The heading starts with the name for 0. For a root with two names, the name for 1 follows in
    // parentheses, and then the notes for 0.
    if (HasTwoNames(root)) {
        heading += " (" + Trimmed(ViewerName(root, 1, formula)) + ")";
    }
    heading += ":";
    for (const std::string& note : NoteTexts(root, 0, formula)) {
        heading += " " + Trimmed(note);
    }
    return heading;
}

std::string AlternativeLine(int number, const Fingering& shape, int formula) {
    const int baseFret = shape.baseFret();
    const std::optional<int> inversion = shape.inversion(formula);
    char line[160];
    // snprintf cuts anything past 159 characters. A shape with no inversion prints
    // InversionNames(0), and the number is right-aligned in 4 characters.
    std::snprintf(line, sizeof line, "%4d. %s   fingers%s   base fret %2d %-5s %s%s\n", number,
                  FretsText(FretsOfShape(shape)).c_str(), FingersText(shape).c_str(), baseFret,
                  Trimmed(PositionNumerals(baseFret)).c_str(),
                  std::string(InversionNames(inversion.value_or(0))).c_str(),
                  HasBarre(shape) ? ", barre" : "");
    return line;
}

std::string Summary(const Library& library) {
    std::size_t total = 0;
    // Seeding fewest from the first chord lets min work. An empty library prints "0 chords, 0
    // fingerings, 0 to 0 per chord."
    std::size_t fewest = library.empty() ? 0 : library.front().shapes.size();
    std::size_t most = 0;
    for (const ChordFingerings& chord : library) {
        total += chord.shapes.size();
        fewest = std::min(fewest, chord.shapes.size());
        most = std::max(most, chord.shapes.size());
    }
    return std::to_string(library.size()) + " chords, " + std::to_string(total) + " fingerings, " +
           std::to_string(fewest) + " to " + std::to_string(most) + " per chord.\n";
}

} // namespace

std::string LibraryListing(const Library& library) {
    std::string text = "Fretboardsmith fingering library\n" + Summary(library) + kHowToRead;
    std::vector<const ChordFingerings*> byRoot;
    for (const ChordFingerings& chord : library) {
        byRoot.push_back(&chord);
    }
    // stable_sort keeps the library's order among chords with the same root, so each root's
    // formulas stay in build order.
    std::stable_sort(byRoot.begin(), byRoot.end(),
                     [](const auto* a, const auto* b) { return a->root < b->root; });
    for (const ChordFingerings* chord : byRoot) {
        text += "\n" + ChordHeading(chord->root, chord->formula) + "\n";
        for (std::size_t i = 0; i < chord->shapes.size(); ++i) {
            // The listing is written only for a library that keeps the rules, so every text
            // is a fingering.
            const Fingering shape = Fingering::parse(chord->shapes[i]).value();
            text += AlternativeLine(static_cast<int>(i) + 1, shape, chord->formula);
        }
    }
    return text;
}

} // namespace fbs::fingerings
