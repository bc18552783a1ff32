/*
 * Tests chord playback against a recording MIDI output and a manual clock, so that sent words and
 * their times can be checked exactly. Each chord is played in order: silencing (notes 0 to 80 at
 * velocity 0, twice), then a program change, then one note-on per sounding string, with waits set
 * by the cascade. Patch and cascade values are clamped, and muted or out-of-range notes are
 * skipped without waiting. Further tests cover the about chord, the delay before a shown chord,
 * shutdown, playback with no output, and how WaitSeconds slices a wait into short sleeps.
 */
#include "core/sound/Playback.h"

#include "tests/support/OpenE.h"
#include "tests/support/RecordingMidiOut.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace fbs::test {
namespace {

// Words are packed as status in the low byte, note or patch times 256, and velocity times 65536.
constexpr std::uint32_t kNoteOn = 144;
constexpr std::uint32_t kProgramChange = 192;
constexpr std::uint32_t kFullVelocity = 8323072; // 127 x 65536
// Each wait ends just past its mark, never before it; a chord's waits add up to a little more.
constexpr double kLate = 0.005;

// A recording output whose time stamps and playback waits share one manual clock.
class PlaybackTest : public testing::Test {
protected:
    // The test keeps a raw pointer to the recorder before ownership moves into playback. The
    // output is opened before the move, and waits advance the same clock that stamps each word, so
    // times follow the cascade.
    PlaybackTest() {
        auto output = std::make_unique<RecordingMidiOut>(clock);
        recorder = output.get();
        recorder->open();
        playback.output = std::move(output);
        playback.wait = [this](double seconds) { WaitSeconds(seconds, clock); };
    }

    // The words after the first `skipped` ones, with their times.
    std::vector<SentWord> SentAfter(std::size_t skipped) const {
        // skipped must not exceed the number of words sent.
        return {recorder->sent.begin() + static_cast<std::ptrdiff_t>(skipped),
                recorder->sent.end()};
    }

    ManualClock clock;
    RecordingMidiOut* recorder = nullptr;
    Playback playback;
    Settings settings;
};

void ExpectSilencing(const std::vector<std::uint32_t>& words, std::size_t from) {
    // 162 words are notes 0 to 80 sent twice. With velocity 0 each word is just the status plus
    // 256 times the note, so word 81 repeats note 0.
    ASSERT_GE(words.size(), from + 162);
    for (std::size_t k = 0; k < 162; ++k) {
        EXPECT_EQ(words[from + k], kNoteOn + 256 * (k % 81)) << "word " << from + k;
    }
}

// Each time may be late by up to kLate but never early, and the word counts must match.
void ExpectSentAt(const std::vector<SentWord>& sent, const std::vector<SentWord>& expected) {
    ASSERT_EQ(sent.size(), expected.size());
    for (std::size_t k = 0; k < sent.size(); ++k) {
        EXPECT_EQ(sent[k].word, expected[k].word) << "word " << k;
        EXPECT_GE(sent[k].time, expected[k].time) << "word " << k;
        EXPECT_NEAR(sent[k].time, expected[k].time, kLate) << "word " << k;
    }
}

TEST_F(PlaybackTest, SilenceNotesSendsVelocityZeroForNotes0To80Twice) {
    SilenceNotes(playback);
    EXPECT_EQ(recorder->sent.size(), 162u);
    ExpectSilencing(recorder->words(), 0);
    // Silencing sends no waits, so the clock stays at 0.
    EXPECT_EQ(clock.seconds(), 0);
}

struct ChordCase {
    std::string what;
    ChordNotes notes;
    int publicPatch;
    int chordCascade;
    std::vector<SentWord> afterSilencing; // the program change and the note-ons, with times
    // finished includes the wait after the last sounding string, not only the gaps between
    // strings.
    double finished;                      // clock when PlayChordNotes returns

    friend void PrintTo(const ChordCase& c, std::ostream* out) { *out << c.what; }
};

class PlayChordNotesTest : public PlaybackTest, public testing::WithParamInterface<ChordCase> {};

TEST_P(PlayChordNotesTest, SendsPatchAndStringsInOrderSpacedByTheCascade) {
    const ChordCase& c = GetParam();
    settings.PublicPatch = c.publicPatch;
    settings.ChordCascade = c.chordCascade;
    PlayChordNotes(playback, settings, c.notes);
    ExpectSilencing(recorder->words(), 0);
    ExpectSentAt(SentAfter(162), c.afterSilencing);
    EXPECT_GE(clock.seconds(), c.finished);
    EXPECT_NEAR(clock.seconds(), c.finished, kLate);
}

// On(40) = 144 + 10240 + 8323072 = 8333456.
std::uint32_t On(std::uint32_t note) {
    return kNoteOn + 256 * note + kFullVelocity;
}

// The cascade becomes seconds per string as step/100, so 100 gives 1 s and 8 gives 0.08 s. A patch
// of 200 clamps to 127, and negative values clamp to 0. A cascade of 37 steps to 36, giving 0.36 s
// after the one note. Note 200 and the muted 0 and -1 strings send nothing and add no wait, so in
// the last case 52 follows 40 by 1 s and the chord ends at 2.
INSTANTIATE_TEST_SUITE_P(
    Chords, PlayChordNotesTest,
    testing::Values(ChordCase{"cascade 0: back to back",
                              kOpenENotes,
                              0,
                              0,
                              {{kProgramChange, 0},
                               {On(40), 0},
                               {On(47), 0},
                               {On(52), 0},
                               {On(56), 0},
                               {On(59), 0},
                               {On(64), 0}},
                              0},
                    ChordCase{"cascade 100: a second between strings and after the last",
                              kOpenENotes,
                              25,
                              100,
                              {{kProgramChange + 256 * 25, 0},
                               {On(40), 0},
                               {On(47), 1},
                               {On(52), 2},
                               {On(56), 3},
                               {On(59), 4},
                               {On(64), 5}},
                              6},
                    ChordCase{"muted strings cost no time",
                              {0, 48, 52, 55, -1, 64},
                              24,
                              8,
                              {{kProgramChange + 256 * 24, 0},
                               {On(48), 0},
                               {On(52), 0.08},
                               {On(55), 0.16},
                               {On(64), 0.24}},
                              0.32},
                    ChordCase{"all strings muted: silence and patch only",
                              {0, 0, 0, 0, 0, 0},
                              0,
                              100,
                              {{kProgramChange, 0}},
                              0},
                    ChordCase{"patch above 127 and cascade between steps",
                              {40, 0, 0, 0, 0, 0},
                              200,
                              37,
                              {{kProgramChange + 256 * 127, 0}, {On(40), 0}},
                              0.36},
                    ChordCase{"negative patch and cascade",
                              {40, 0, 0, 0, 0, 0},
                              -3,
                              -3,
                              {{kProgramChange, 0}, {On(40), 0}},
                              0},
                    ChordCase{"cascade above 100 and a note beyond MIDI",
                              {40, 200, 0, 0, 0, 52},
                              0,
                              150,
                              {{kProgramChange, 0}, {On(40), 0}, {On(52), 1}},
                              2}),
    [](const testing::TestParamInfo<ChordCase>& test) {
        // The descriptions contain spaces, which gtest does not allow in parameter names, so cases
        // are named by index instead.
        return "case" + std::to_string(test.index);
    });

// The stored value is rounded to the nearest multiple of 4, with halves going up (6 gives 8, 38
// gives 40), and then clamped to 0 to 100.
TEST_F(PlaybackTest, CascadeStepTakesTheNearestStep) {
    struct {
        int stored;
        int step;
    } const cases[] = {{0, 0},   {4, 4},     {5, 4},     {6, 8},  {37, 36},
                       {38, 40}, {100, 100}, {101, 100}, {-3, 0}, {1000, 100}};
    for (const auto& c : cases) {
        EXPECT_EQ(CascadeStep(c.stored), c.step) << c.stored;
    }
}

TEST_F(PlaybackTest, AboutChordPlaysOnTheJazzGuitarAndLeavesTheSettingsAlone) {
    settings.PublicPatch = 5;
    settings.ChordCascade = 40;
    const Settings before = settings;
    // The about chord silences twice (324 words) and plays on patch 26 with a 0.08 s step. It does
    // this without writing PublicPatch or ChordCascade into the settings.
    PlayChordWithPatch(playback, kAboutChordNotes, kAboutChordCascade);
    const std::vector<std::uint32_t> words = recorder->words();
    ExpectSilencing(words, 0);
    ExpectSilencing(words, 162);
    ExpectSentAt(SentAfter(324), {{kProgramChange + 256 * 26, 0},
                                  {On(36), 0},
                                  {On(52), 0.08},
                                  {On(57), 0.16},
                                  {On(62), 0.24},
                                  {On(67), 0.32},
                                  {On(72), 0.40}});
    EXPECT_EQ(settings, before);

    // The next chord is back on the user's instrument and cascade.
    recorder->sent.clear();
    PlayChordNotes(playback, settings, kOpenENotes);
    EXPECT_EQ(recorder->sent[162].word, kProgramChange + 256 * 5);
    // A cascade of 40 gives 0.40 s per gap, and six strings leave five gaps between the first and
    // last note-on.
    EXPECT_NEAR(recorder->sent.back().time - recorder->sent[163].time, 5 * 0.40, kLate);
}

struct DelayCase {
    int delay;
    double firstNote;
};

// The delay is in seconds before the first word. It is clamped to 0 to 10, so -3 gives 0 and 25
// gives 10. CurrentAlternative counts from 1, so 2 selects the open E chord, and a cascade of 4
// spaces the strings 0.04 s apart.
TEST_F(PlaybackTest, ShownChordWaitsTheDelayThenPlaysTheSoundingNotes) {
    ChordState chord;
    chord.Alternatives = {Typed(kOpenC), Typed(kOpenE)};
    chord.CurrentAlternative = 2;
    settings.ChordCascade = 4;
    const DelayCase cases[] = {{0, 0}, {3, 3}, {-3, 0}, {25, 10}};
    for (const DelayCase& c : cases) {
        SCOPED_TRACE(c.delay);
        recorder->sent.clear();
        const double start = clock.seconds();
        PlayShownChord(playback, settings, chord, c.delay);
        // 162 silencing words, one program change, and six note-ons.
        ASSERT_EQ(recorder->sent.size(), 162u + 1 + 6);
        EXPECT_NEAR(recorder->sent.front().time - start, c.firstNote, kLate);
        for (std::size_t string = 0; string < 6; ++string) {
            const SentWord& sent = recorder->sent[163 + string];
            EXPECT_EQ(sent.word, On(kOpenENotes[string]));
            EXPECT_NEAR(sent.time - start, c.firstNote + 0.04 * string, kLate);
        }
    }
}

TEST_F(PlaybackTest, NoShownChordSoundsNoString) {
    ChordState chord; // nothing chosen yet
    PlayShownChord(playback, settings, chord, 0);
    // With no alternative chosen, only silencing and the program change are sent.
    EXPECT_EQ(recorder->sent.size(), 163u);
}

TEST_F(PlaybackTest, ShutdownLeavesThePianoSelectedAndClosesTheOutput) {
    CloseMidiOutput(playback);
    // Shutdown sends only a program change to patch 0, with no silencing, then closes the output
    // once.
    EXPECT_EQ(recorder->words(), std::vector<std::uint32_t>{kProgramChange});
    EXPECT_EQ(recorder->closeCount, 1);
    SilenceNotes(playback);
    EXPECT_EQ(recorder->sent.size(), 1u) << "a closed output drops what it is sent";
}

// With no output object, calls are dropped but the waits still run: six strings at 0.08 s end near
// 0.48 s.
TEST(PlaybackWithoutOutput, EverythingIsAHarmlessNoOp) {
    Playback silent;
    ManualClock clock;
    silent.wait = [&clock](double seconds) { WaitSeconds(seconds, clock); };
    Settings settings;
    settings.ChordCascade = 8;
    PlayChordNotes(silent, settings, kOpenENotes);
    CloseMidiOutput(silent);
    EXPECT_NEAR(clock.seconds(), 0.48, kLate) << "the waits still pace the (silent) chord";
}

// Records each sleep so that the slicing of a wait can be seen.
class SleepLog final : public MonotonicClock {
public:
    // The clock starts at 100, so a wait must be measured from its start time, not from zero.
    double seconds() const override { return now; }
    void sleep(double seconds) override {
        sleeps.push_back(seconds);
        now += seconds;
    }
    double now = 100;
    std::vector<double> sleeps;
};

// A 0.5 s wait ends between 100.5 and 100.51, built from more than ten sleeps of at most 0.01 s
// each.
TEST(WaitSeconds, SleepsInShortSlicesUntilPastTheEnd) {
    SleepLog clock;
    WaitSeconds(0.5, clock);
    EXPECT_GT(clock.now, 100.5);
    EXPECT_LT(clock.now, 100.51);
    ASSERT_GT(clock.sleeps.size(), 10u) << "one long sleep could not be cut short";
    for (double slice : clock.sleeps) {
        EXPECT_GT(slice, 0);
        EXPECT_LE(slice, 0.01);
    }
}

TEST(WaitSeconds, ReturnsAtOnceForNothingToWait) {
    // Zero, negative and NaN waits return without sleeping at all.
    for (double seconds : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        SleepLog clock;
        WaitSeconds(seconds, clock);
        EXPECT_TRUE(clock.sleeps.empty()) << seconds;
    }
}

} // namespace
} // namespace fbs::test
