/*
 * Holds the ChordState operations: index lookup, which alternative is shown, stepping through
 * alternatives, inversion and accidental updates, and the fixed-width ChordEntry text.
 * ShownFingering is the shared range check; CanStep gates StepAlternative, and UpdateInversion and
 * BuildChordEntry read only the fingering it returns. BuildChordEntry writes the layout that
 * ReadChordEntry reads back: root, code, alternative, inversion and flag at characters 16-21, and
 * tuning text from character 59.
 */
#include "core/fingering/ChordState.h"

namespace fbs {

namespace {

constexpr std::size_t kEntryShapeLength = 37; // base fret, marks and grid; codes are not kept

int DecimalDigit(char c) {
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

// Positions are 1-based; past the end gives a blank, which HexDigitValue and DecimalDigit both
// read as 0.
char EntryChar(std::string_view entry, std::size_t position) {
    return position <= entry.size() ? entry[position - 1] : ' ';
}

} // namespace

int ChordIndexTable::FirstRecord(int root, int formula) const {
    if (root < 1 || root > kRootCount || formula < 1 || formula > kFormulaCount) {
        return 0;
    }
    // Root 3 with formula 2 reads first[2][1].
    return first[root - 1][formula - 1];
}

const Fingering* ShownFingering(const ChordState& state) {
    // Also rejects the 0 that CurrentAlternative holds before a chord is chosen.
    if (state.CurrentAlternative < 1 || state.CurrentAlternative > state.AlternativeCount()) {
        return nullptr;
    }
    return &state.Alternatives[static_cast<std::size_t>(state.CurrentAlternative - 1)];
}

bool CanStep(const ChordState& state, Step step) {
    if (state.AlternativeCount() == 0) {
        return false;
    }
    switch (step) {
    case Step::First:
    case Step::Previous:
        // With three alternatives and the third shown, First and Previous are offered and Next and
        // Last are not.
        return state.CurrentAlternative > 1;
    case Step::Next:
    case Step::Last:
        return state.CurrentAlternative < state.AlternativeCount();
    }
    return false;
}

void StepAlternative(ChordState& state, Step step) {
    if (!CanStep(state, step)) {
        return;
    }
    switch (step) {
    case Step::First:
        state.CurrentAlternative = 1;
        break;
    case Step::Previous:
        --state.CurrentAlternative;
        break;
    case Step::Next:
        ++state.CurrentAlternative;
        break;
    case Step::Last:
        state.CurrentAlternative = state.AlternativeCount();
        break;
    }
}

void UpdateInversion(ChordState& state) {
    const Fingering* shown = ShownFingering(state);
    if (!shown) {
        return;
    }
    if (const auto inversion = shown->inversion(state.CurrentFormula)) {
        state.CurrentInversion = *inversion;
    }
}

void SwapEnharmonic(ChordState& state) {
    // Toggles between 0 and 1.
    state.AccidentalFlag = 1 - state.AccidentalFlag;
}

bool IsLibraryChord(int formula, const TuningAndCapo& strings) {
    return formula >= 1 && formula <= kFormulaCount && strings.isStandard();
}

std::string BuildChordEntry(const ChordState& state) {
    std::string entry = ListName(state.CurrentRoot, state.AccidentalFlag, state.CurrentFormula,
                                 state.CurrentAlternative);
    // Truncates a longer name as well as padding, so the root always lands at character 16.
    entry.resize(kListNameWidth, ' ');
    entry += HexDigit(state.CurrentRoot);
    entry += FormulaTable(state.CurrentFormula).code;
    // One hex digit is enough because at most 15 alternatives are loaded.
    entry += HexDigit(state.CurrentAlternative);
    // Inversion and flag are decimal digits; below 10 the hexadecimal digit is the same.
    entry += HexDigit(state.CurrentInversion);
    entry += HexDigit(state.AccidentalFlag);
    const Fingering* shown = ShownFingering(state);
    std::string shape = shown ? shown->text().substr(0, kEntryShapeLength) : std::string();
    shape.resize(kEntryShapeLength, ' ');
    entry += shape;
    // 15 + 1 + 2 + 1 + 1 + 1 + 37 = 58 characters; the resize keeps the tuning text starting at
    // character 59 even if the formula code is not two characters.
    entry.resize(kChordEntryLength, ' ');
    if (!IsLibraryChord(state.CurrentFormula, state.Strings)) {
        entry += WriteTuningText(state.Strings);
    }
    return entry;
}

std::string_view EntryStringsText(std::string_view entry) {
    return entry.size() > kChordEntryLength ? entry.substr(kChordEntryLength) : std::string_view();
}

ChordEntryFields ReadChordEntry(std::string_view entry) {
    const std::string code{EntryChar(entry, 17), EntryChar(entry, 18)};
    const std::string_view strings = EntryStringsText(entry);
    return {.root = HexDigitValue(EntryChar(entry, 16)),
            .formula = VocabularyCodeToNumber(code),
            .alternative = HexDigitValue(EntryChar(entry, 19)),
            .inversion = DecimalDigit(EntryChar(entry, 20)),
            .accidentalFlag = DecimalDigit(EntryChar(entry, 21)),
            .strings = strings.empty() ? TuningAndCapo{}
                                       : ReadTuningText(strings).value_or(TuningAndCapo{})};
}

} // namespace fbs
