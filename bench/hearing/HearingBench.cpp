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

// Listening as the Listen window listens: the strum arrives a hundredth of a second at a time,
// as the capture hands it over. Counted: how long after the strum's last string is struck the
// watcher hands the strum over to be named (the sound it waits for), and how many seconds of
// sound one second of work listens to, the strum's analysis included.
void BM_ListeningInSlices(benchmark::State& state) {
    const Recording& recording = strum();
    const std::size_t slice = kRate / 100;
    std::size_t handedOverAt = 0;
    for (auto _ : state) {
        StrumWatcher watcher(kRate);
        for (std::size_t first = 0; first < recording.samples.size(); first += slice) {
            const auto from = recording.samples.begin() + static_cast<std::ptrdiff_t>(first);
            const std::vector<float> samples(
                from, from + static_cast<std::ptrdiff_t>(
                                 std::min(slice, recording.samples.size() - first)));
            if (watcher.listen(samples) && handedOverAt == 0)
                handedOverAt = first + samples.size();
        }
    }
    // x32010 sounds five strings.
    const double lastString = test::kStrumLeadIn + 4 * test::kStrumGap;
    state.counters["after_last_string_ms"] =
        1000 * (static_cast<double>(handedOverAt) / kRate - lastString);
    state.counters["sound_seconds"] =
        benchmark::Counter(static_cast<double>(recording.samples.size()) / kRate,
                           benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ListeningInSlices)->Unit(benchmark::kMillisecond);

// How soon a strum can be named: the 13 rendered chords of the tests, each heard from after its
// strings' attacks until the wait (the argument, in ms after the first string) is over. Counted:
// how many are named right first.
void BM_NamedRightAfterWaiting(benchmark::State& state) {
    static const std::vector<std::pair<std::array<int, 6>, std::string>> chords = {
        {{-1, 3, 2, 0, 1, 0}, "C"},  {{-1, 0, 2, 0, 1, 0}, "Am7"}, {{3, 2, 0, 0, 0, 3}, "G"},
        {{0, 2, 2, 1, 0, 0}, "E"},   {{-1, -1, 0, 2, 3, 2}, "D"},  {{-1, 0, 2, 2, 1, 0}, "Am"},
        {{1, 3, 3, 2, 1, 1}, "F"},   {{-1, 2, 4, 4, 4, 2}, "B"},   {{0, 2, 2, 0, 0, 0}, "Em"},
        {{-1, 3, 2, 3, 1, 0}, "C7"}, {{-1, -1, 0, 2, 1, 2}, "D7"}, {{2, 4, 4, 2, 2, 2}, "F#m"},
        {{0, 3, 2, 0, 1, 0}, "C/E"},
    };
    static const std::vector<Recording> strums = [] {
        std::vector<Recording> rendered;
        for (const auto& chord : chords)
            rendered.push_back({test::RenderStrum(test::NotesOfShape(chord.first), kRate), kRate});
        return rendered;
    }();
    const auto wait = static_cast<std::size_t>(state.range(0) * kRate / 1000);
    int right = 0;
    for (auto _ : state) {
        right = 0;
        for (std::size_t k = 0; k < strums.size(); ++k) {
            const std::vector<std::size_t> onsets = FindOnsets(strums[k]);
            const std::size_t onset = StrongestStrum(strums[k], onsets);
            const StrumSpan span = HeardSpan(strums[k], onset, onsets);
            const HeardChord heard = HearChord(
                HearNotes(SpectrumOf(strums[k], {span.first, onset + wait - span.first}), {}));
            right += !heard.readings.empty() &&
                     WriteReadingSymbol(heard.readings.front()) == chords[k].second;
        }
    }
    state.counters["named_right"] = right;
    state.counters["of"] = static_cast<double>(strums.size());
}
BENCHMARK(BM_NamedRightAfterWaiting)
    ->Unit(benchmark::kMillisecond)
    ->DenseRange(150, 400, 50)
    ->Iterations(1);

} // namespace
} // namespace fbs

BENCHMARK_MAIN();
