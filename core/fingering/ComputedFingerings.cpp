#include "core/fingering/ComputedFingerings.h"

#include "core/fingering/ShapeText.h"
#include "core/music/Formulas.h"

#include <map>
#include <mutex>
#include <tuple>

namespace fbs {

namespace {

bool isChord(int root, int formula, const TuningAndCapo& strings) {
    return root >= 1 && root <= kRootCount && formula >= 1 && formula <= kVocabularyFormulaCount &&
           strings.capo >= 0 && strings.capo <= kHighestCapo;
}

} // namespace

std::vector<Fingering> SearchFingerings(int root, int formula, const TuningAndCapo& strings,
                                        FingeringOrder order) {
    if (!isChord(root, formula, strings)) {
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

namespace {

// A search takes milliseconds, and the same chords come back again and again: each step
// through a song's chords, each reprint of a chart, each chord of an imported song. What was
// found is kept by everything it depends on. The open strings' pitches are all a tuning adds.
class FingeringCache {
public:
    std::vector<Fingering> fingerings(int root, int formula, const TuningAndCapo& strings,
                                      FingeringOrder order) {
        const Key key{root, formula, strings.tuning.openNotes(), strings.capo, order};
        {
            const std::scoped_lock lock(mutex_);
            if (const auto found = found_.find(key); found != found_.end()) {
                return found->second;
            }
        }
        std::vector<Fingering> searched = SearchFingerings(root, formula, strings, order);
        const std::scoped_lock lock(mutex_);
        // Every chord on a dozen tunings fits; typing tuning after tuning only starts it anew.
        if (found_.size() >= kMostChords) {
            found_.clear();
        }
        found_.emplace(key, searched);
        return searched;
    }

private:
    using Key = std::tuple<int, int, Tuning::Notes, int, FingeringOrder>;
    static constexpr std::size_t kMostChords =
        std::size_t{kRootCount} * kVocabularyFormulaCount * 2 * 12;

    std::mutex mutex_;
    std::map<Key, std::vector<Fingering>> found_;
};

} // namespace

std::vector<Fingering> ComputeFingerings(int root, int formula, const TuningAndCapo& strings,
                                         FingeringOrder order) {
    if (!isChord(root, formula, strings)) {
        return {};
    }
    static FingeringCache cache;
    return cache.fingerings(root, formula, strings, order);
}

} // namespace fbs
