#include "core/hearing/ChordHearing.h"
#include "core/hearing/HeardNotes.h"
#include "core/hearing/StringCheck.h"
#include "platform/StrumListening.h"
#include "tests/support/RenderedStrums.h"

#include <benchmark/benchmark.h>

namespace fbs {
namespace {

constexpr int kRate = 44100;
const fingerings::Frets kShape = {fingerings::kMuted, 3, 2, 0, 1, 0};

const Recording& strum() {
    static const Recording recording{
        test::RenderStrum(test::NotesOfShape({-1, 3, 2, 0, 1, 0}), kRate), kRate};
    return recording;
}

// After an attack: the spectrum of the strum's heard span, its notes, the chord's names and the
// check of every string.
void BM_StrumToNameAndVerdicts(benchmark::State& state) {
    const Recording& recording = strum();
    const std::vector<std::size_t> onsets = FindOnsets(recording);
    const std::size_t onset = StrongestStrum(recording, onsets);
    const StrumSpan span = HeardSpan(recording, onset, onsets);
    for (auto _ : state) {
        const MagnitudeSpectrum spectrum = SpectrumOf(recording, span);
        benchmark::DoNotOptimize(HearChord(HearNotes(spectrum, {})));
        benchmark::DoNotOptimize(CheckStrings(spectrum, kShape, {}));
    }
    state.SetLabel("C chord, " + std::to_string(span.count) + " samples heard");
}
BENCHMARK(BM_StrumToNameAndVerdicts)->Unit(benchmark::kMillisecond);

// The command line's whole work once the file is read: onsets over two seconds, the strongest
// strum, its spectrum and its names.
void BM_RecordingToName(benchmark::State& state) {
    for (auto _ : state) {
        const HeardStrum heard = HearStrongestStrum(strum());
        benchmark::DoNotOptimize(HearChord(HearNotes(heard.spectrum, {})));
    }
}
BENCHMARK(BM_RecordingToName)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace fbs

BENCHMARK_MAIN();
