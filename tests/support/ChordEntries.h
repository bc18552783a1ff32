#pragma once

// Chords as the viewer would show them, and their ChordEntry texts, for the chord-list and
// document tests.

#include "core/fingering/ChordState.h"
#include "core/music/MusicTables.h"
#include "tests/support/ShapeFixtures.h"

#include <string>
#include <vector>

namespace fbs::test {

// The viewer showing `alternative` of root, spelling and formula (every alternative the same
// open A fingering: the list only cares about the name and the stored fields).
inline ChordState ShownChord(int root, int flag, int formula, int alternative) {
    ChordState chord;
    chord.CurrentRoot = root;
    chord.AccidentalFlag = flag;
    chord.CurrentFormula = formula;
    chord.Alternatives.assign(kMaxAlternatives, Typed(kOpenA));
    chord.CurrentAlternative = alternative;
    return chord;
}

inline std::string EntryOf(int root, int flag, int formula, int alternative) {
    return BuildChordEntry(ShownChord(root, flag, formula, alternative));
}

// `count` entries with different list names, in no particular order.
inline std::vector<std::string> DistinctEntries(int count) {
    std::vector<std::string> entries;
    for (int alternative = kMaxAlternatives; alternative >= 1; --alternative) {
        for (int formula = 1; formula <= kFormulaCount; ++formula) {
            for (int root = 1; root <= kRootCount; ++root) {
                for (int flag = 0; flag <= 1; ++flag) {
                    // A natural note is written the same either way.
                    if (flag == 1 && NoteNames(root, 1) == NoteNames(root, 0))
                        continue;
                    if (static_cast<int>(entries.size()) == count)
                        return entries;
                    entries.push_back(EntryOf(root, flag, formula, alternative));
                }
            }
        }
    }
    return entries;
}

} // namespace fbs::test
