#include "core/fingering/ComputedFingerings.h"
#include "core/music/ChordSymbol.h"
#include "core/music/Formulas.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <limits>

namespace fbs {
namespace {

struct Chord {
    int root = 0;
    int formula = 0;
    TuningAndCapo strings;

    std::string name() const {
        return WriteChordSymbol({root, 0, formula}) + ", " + strings.tuning.name() + ", capo " +
               std::to_string(strings.capo);
    }
};

// Every chord of the vocabulary in the nine named tunings, bare and with the capo on the fifth
// fret.
std::vector<Chord> EveryChord() {
    std::vector<Chord> chords;
    for (const Tuning& tuning : NamedTunings()) {
        for (int capo : {0, 5}) {
            for (int formula = 1; formula <= kVocabularyFormulaCount; ++formula) {
                for (int root = 1; root <= kRootCount; ++root) {
                    chords.push_back({root, formula, {tuning, capo}});
                }
            }
        }
    }
    return chords;
}

double Seconds(const Chord& chord) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(
        SearchFingerings(chord.root, chord.formula, chord.strings, FingeringOrder::UpTheNeck));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The chord that takes longest, each timed at its fastest of three so that a moment's load on
// the machine does not pick it.
const Chord& SlowestChord() {
    static const Chord slowest = [] {
        Chord found;
        double longest = 0;
        for (const Chord& chord : EveryChord()) {
            const double seconds = std::min({Seconds(chord), Seconds(chord), Seconds(chord)});
            if (seconds > longest) {
                longest = seconds;
                found = chord;
            }
        }
        return found;
    }();
    return slowest;
}

// One chord chosen, on average over the whole vocabulary in every named tuning.
void BM_ComputeAnyChord(benchmark::State& state) {
    const std::vector<Chord> chords = EveryChord();
    std::size_t next = 0;
    for (auto _ : state) {
        const Chord& chord = chords[next++ % chords.size()];
        benchmark::DoNotOptimize(
            SearchFingerings(chord.root, chord.formula, chord.strings, FingeringOrder::UpTheNeck));
    }
}
BENCHMARK(BM_ComputeAnyChord)->Unit(benchmark::kMicrosecond);

// The slowest chord of them all, named in the label.
void BM_ComputeSlowestChord(benchmark::State& state) {
    const Chord& chord = SlowestChord();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            SearchFingerings(chord.root, chord.formula, chord.strings, FingeringOrder::UpTheNeck));
    }
    state.SetLabel(chord.name());
}
BENCHMARK(BM_ComputeSlowestChord)->Unit(benchmark::kMicrosecond);

// The slowest chord asked for again, as stepping through a song's chords does: found once.
void BM_ComputeSlowestChordAgain(benchmark::State& state) {
    const Chord& chord = SlowestChord();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ComputeFingerings(chord.root, chord.formula, chord.strings));
    }
    state.SetLabel(chord.name());
}
BENCHMARK(BM_ComputeSlowestChordAgain)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace fbs

BENCHMARK_MAIN();
