#include "core/fingering/ComputedFingerings.h"

#include "core/fingering/ShapeText.h"
#include "core/music/Formulas.h"

namespace fbs {

std::vector<Fingering> ComputeFingerings(int root, int formula, const TuningAndCapo& strings,
                                         FingeringOrder order) {
    if (root < 1 || root > kRootCount || formula < 1 || formula > kVocabularyFormulaCount ||
        strings.capo < 0 || strings.capo > kHighestCapo) {
        return {};
    }
    const fingerings::ChordSpec chord = fingerings::ChordSpecFor(root, formula, strings);
    std::vector<fingerings::Voicing> voicings = fingerings::SearchAlternatives(chord);
    if (order == FingeringOrder::BestFirst) {
        voicings = fingerings::StrongestFirst(std::move(voicings));
    }
    std::vector<Fingering> found;
    for (const fingerings::Voicing& voicing : voicings) {
        // The search keeps to positions a stored text can hold; the check stays as its guard.
        if (std::optional<Fingering> fingering =
                Fingering::parse(fingerings::ToChordShape(voicing))) {
            found.push_back(*fingering);
        }
    }
    return found;
}

} // namespace fbs
