#pragma once

// The current chord: which root, formula and fingering the viewer shows, on which strings,
// stepping through the loaded alternatives, the inversion of the shown fingering, and the
// ChordEntry that stands for a chord in the chord list and the chart document. The app owns
// one ChordState for the whole run; LoadAlternatives (ChordLibrary.h) fills it.

#include "core/fingering/Fingering.h"
#include "core/fingering/HexDigits.h"
#include "core/music/Formulas.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fbs {

inline constexpr int kMaxAlternatives = 15;
inline constexpr std::size_t kChordEntryLength = 58;
inline constexpr std::size_t kListNameWidth = 15;

// First CHORDS.DAT record (numbered from 1) of every root and formula, as Index.dat holds it.
struct ChordIndexTable {
    std::array<std::array<std::int16_t, kFormulaCount>, kRootCount> first{}; // [root-1][formula-1]

    // 0 for a root or formula out of range.
    int FirstRecord(int root, int formula) const;
};

struct ChordState {
    int CurrentRoot = 0; // 0 until a chord has been chosen
    int CurrentFormula = 0;
    int AccidentalFlag = 0;
    int CurrentAlternative = 0; // 1-based into Alternatives
    int CurrentInversion = 0;
    std::vector<Fingering> Alternatives; // in file order, at most 15
    // The tuning and capo the chord was chosen on; the alternatives are fingered for them.
    TuningAndCapo Strings;
    ChordIndexTable ChordIndex;

    int AlternativeCount() const { return static_cast<int>(Alternatives.size()); }
};

// The displayed alternative; null when CurrentAlternative is out of range.
const Fingering* ShownFingering(const ChordState& state);

enum class Step { First, Previous, Next, Last };
// Next and Last move up the neck and are offered below the last alternative; First and
// Previous are offered above the first. Nothing is offered with no alternatives.
bool CanStep(const ChordState& state, Step step);
// Moves CurrentAlternative; does nothing when the step is not offered.
void StepAlternative(ChordState& state, Step step);
// Sets CurrentInversion from the shown fingering; leaves it as it was when no degree matches.
void UpdateInversion(ChordState& state);
// Flips how the current root is written (flat <-> sharp).
void SwapEnharmonic(ChordState& state);

// The chords the library holds and every program version's documents store: the seven formulas
// on standard strings without a capo.
bool IsLibraryChord(int formula, const TuningAndCapo& strings);

// List name padded to 15, root (hex), FormulaCode, alternative (hex), inversion, accidental
// flag, then characters 1-37 of the shown fingering's text (blanks if none is shown): 58
// characters. A chord that is no library chord goes on with the text of its tuning and capo
// (WriteTuningText), from character 59.
std::string BuildChordEntry(const ChordState& state);

struct ChordEntryFields {
    int root = 0;
    int formula = 0; // 0 when characters 17-18 are no known FormulaCode
    int alternative = 0;
    int inversion = 0;
    int accidentalFlag = 0;
    TuningAndCapo strings; // standard without a capo when the entry names none it can read
};
// Reads characters 16-21 of an entry and the tuning and capo after character 58; a missing or
// unreadable character gives 0. The fingering itself is found again, not taken from the entry.
ChordEntryFields ReadChordEntry(std::string_view entry);
// The tuning-and-capo text an entry carries after its 58 characters; empty for a library chord.
std::string_view EntryStringsText(std::string_view entry);

} // namespace fbs
