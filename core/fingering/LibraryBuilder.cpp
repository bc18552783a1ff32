/*
 * Builds the library by searching every formula's roots in Index.dat order, then checks it against
 * the library rules before encoding. Encoding numbers the CHORDS.DAT records from 1 as shapes are
 * appended, and records each chord's first record number in the index table. Any refusal leaves
 * both byte files empty.
 */
#include "core/fingering/LibraryBuilder.h"

#include "core/fingering/ChordLibrary.h"
#include "core/fingering/LibraryRules.h"
#include "core/fingering/ShapeText.h"

#include <limits>

namespace fbs::fingerings {

namespace {

std::string ChordName(int root, int formula) {
    std::string name = ViewerName(root, 0, formula);
    // Keeps the viewer name without its first and last characters.
    return name.substr(1, name.size() - 2);
}

std::vector<std::string> ShapesOf(const std::vector<Voicing>& voicings) {
    std::vector<std::string> shapes;
    for (const Voicing& voicing : voicings) {
        shapes.push_back(ToChordShape(voicing));
    }
    return shapes;
}

// Every pair present once, in index order, each keeping every rule.
std::vector<std::string> LibraryRuleBreaks(const Library& library) {
    std::vector<std::string> breaks;
    // Every formula and root pair is expected once, so the size must be their product.
    if (library.size() != static_cast<std::size_t>(kFormulaCount * kRootCount)) {
        breaks.push_back("the library holds " + std::to_string(library.size()) + " chords, not " +
                         std::to_string(kFormulaCount * kRootCount));
    }
    for (std::size_t k = 0; k < library.size(); ++k) {
        const ChordFingerings& chord = library[k];
        const std::string name = ChordName(chord.root, chord.formula);
        // Position k must hold formula k / kRootCount + 1 and root k % kRootCount + 1. With twelve
        // roots, k = 13 is formula 2, root 2.
        if (chord.formula != static_cast<int>(k) / kRootCount + 1 ||
            chord.root != static_cast<int>(k) % kRootCount + 1) {
            breaks.push_back(name + " is out of place in the library");
        }
        for (const std::string& rule : ChordRuleBreaks(chord.shapes, chord.root, chord.formula)) {
            breaks.push_back(name + ": " + rule);
        }
    }
    return breaks;
}

} // namespace

Library BuildLibrary() {
    Library library;
    // Formula outside and root inside gives the order that Index.dat and EncodeLibrary require.
    // The default strings are used.
    for (int formula = 1; formula <= kFormulaCount; ++formula) {
        for (int root = 1; root <= kRootCount; ++root) {
            const ChordSpec chord = ChordSpecFor(root, formula);
            library.push_back({root, formula, ShapesOf(SearchAlternatives(chord))});
        }
    }
    return library;
}

LibraryFiles EncodeLibrary(const Library& library) {
    LibraryFiles files;
    files.refusals = LibraryRuleBreaks(library);
    if (!files.refusals.empty()) {
        return files;
    }
    // Every root and formula is now known to sit at its own place.
    ChordIndexTable index;
    int record = 1;
    for (const ChordFingerings& chord : library) {
        // The index stores record numbers as 16-bit values, so numbering stops once they no longer
        // fit.
        if (record > std::numeric_limits<std::int16_t>::max()) {
            files.refusals.push_back("record " + std::to_string(record) +
                                     " cannot be numbered in Index.dat");
            break;
        }
        // The index points at the chord's first record, and its shapes follow in order: three
        // shapes starting at record 40 fill records 40 to 42.
        index.first[chord.root - 1][chord.formula - 1] = static_cast<std::int16_t>(record);
        for (const std::string& shape : chord.shapes) {
            std::string refusal;
            const auto bytes =
                EncodeChordRecord({FormulaTable(chord.formula).code, chord.root, shape}, &refusal);
            if (!bytes) {
                files.refusals.push_back(ChordName(chord.root, chord.formula) + ": " + refusal);
                // A refused shape does not advance the record number, and its refusal empties
                // CHORDS.DAT below.
                continue;
            }
            files.chordsDat.insert(files.chordsDat.end(), bytes->begin(), bytes->end());
            ++record;
        }
    }
    if (!files.refusals.empty()) {
        files.chordsDat.clear();
        return files;
    }
    const ChordIndexBytes indexBytes = EncodeChordIndex(index);
    files.indexDat.assign(indexBytes.begin(), indexBytes.end());
    return files;
}

} // namespace fbs::fingerings
