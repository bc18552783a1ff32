/*
 * Tests the MIDI output side: how a packed short-message word splits into status and data bytes,
 * the order in which soundfont files are tried, how the FluidSynth and ALSA sequencer outputs
 * report a failed open, and how command-line options and an environment variable pick one of them.
 * Several tests send a failing output a note-on afterwards, which it must drop. The soundfont
 * tests build their files in a TemporaryFolder, so the search sees only what each test puts there.
 */
#include "core/sound/MidiOut.h"

#include "platform/AlsaSequencerMidiOut.h"
#include "platform/FluidSynthEngine.h"
#include "platform/FluidSynthMidiOut.h"
#include "platform/MidiOutChoice.h"
#include "tests/services/Services.h"
#include "tests/support/SoundFonts.h"
#include "tests/support/TemporaryFolder.h"

#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

namespace fbs::test {
namespace {

TEST(ShortMessage, DecodesEveryKindWithValidDataBytes) {
    struct {
        std::uint32_t word;
        int status, data1, data2, length;
    } const cases[] = {
        {144 + 256 * 40 + 8323072, 0x90, 40, 127, 3},    // note on
        {144 + 256 * 80, 0x90, 80, 0, 3},                // silenced note
        {192 + 256 * 26, 0xC0, 26, 0, 2},                // program change
        {0xC0 + 256 * 26 + 65536 * 99, 0xC0, 26, 0, 2},  // no second data byte on the wire
        {0xB7 + 256 * 7 + 65536 * 100, 0xB7, 7, 100, 3}, // volume on channel 8
        {0xE0 + 256 * 0 + 65536 * 64, 0xE0, 0, 64, 3},   // pitch bend centre
        {0xD3 + 256 * 90, 0xD3, 90, 0, 2},               // channel pressure
        {0x90 + 256 * 200 + 65536 * 255, 0x90, 200 & 0x7F, 127, 3}, // overlong data cut to 7 bits
        {0xFF + 256 * 40, 0xFF, 0, 0, 1},                           // system reset has no data
        {0xF2 + 256 * 1 + 65536 * 2, 0xF2, 1, 2, 3},                // song position
        {0x40 + 256 * 40, 0x40, 0, 0, 0},  // no status byte: nothing to send
        {0x12345690, 0x90, 0x56, 0x34, 3}, // the top byte is ignored
    };
    // The word is read from its low end: the low byte is the status and the next two are the data
    // bytes, each cut to 7 bits (200 becomes 72, 255 becomes 127). The length follows the status:
    // 3 for note on, 2 for program change and channel pressure (whose second byte is zeroed), 1
    // for 0xFF, and 0 when the low byte lacks its top bit.
    for (const auto& c : cases) {
        const ShortMessage message = DecodeShortMessage(c.word);
        EXPECT_EQ(message.status, c.status) << std::hex << c.word;
        EXPECT_EQ(message.data1, c.data1) << std::hex << c.word;
        EXPECT_EQ(message.data2, c.data2) << std::hex << c.word;
        EXPECT_EQ(message.length, c.length) << std::hex << c.word;
    }
}

class SoundFontSearch : public testing::Test {
protected:
    // Writes a four-byte file that holds only the RIFF tag, so it has a soundfont's extension but
    // cannot load, and returns its path.
    std::filesystem::path Put(const std::string& folder, const std::string& name) {
        std::filesystem::create_directories(root / folder);
        WriteWholeFile(root / folder / name, "RIFF");
        return root / folder / name;
    }

    TemporaryFolder root;
};

TEST_F(SoundFontSearch, NamedThenDefaultThenSystemDefaultsThenTheRestInNameOrder) {
    const auto other3 = Put("sf3", "Other.sf3");
    const auto gm3 = Put("sf3", "default-GM.sf3");
    const auto big = Put("sf2", "Big.sf2");
    const auto gm2 = Put("sf2", "default-GM.sf2");
    Put("sf2", "readme.txt");
    const std::filesystem::path named = root / "mine.sf2";
    const std::filesystem::path fluidDefault = root / "missing" / "default.sf2";
    // The named font and the FluidSynth default are listed even though neither file exists. From
    // the folders, the default-GM files come first in folder order, then the other fonts folder by
    // folder (Other.sf3 before Big.sf2), and readme.txt is left out.
    EXPECT_EQ(SoundFontSearchOrder({named, fluidDefault, {root / "sf3", root / "sf2"}}),
              (std::vector<std::filesystem::path>{named, fluidDefault, gm3, gm2, other3, big}));
}

TEST_F(SoundFontSearch, ALinkedDefaultCountsOnce) {
    const auto real = Put("sf2", "TimGM6mb.sf2");
    std::filesystem::create_directories(root / "sf3");
    std::filesystem::create_symlink(real, root / "sf3" / "default-GM.sf3");
    std::filesystem::create_symlink(real, root / "sf2" / "default-GM.sf2");
    // Every candidate, including the linked-to font itself, resolves to one file, so only the
    // first path to it is kept. The empty named path adds nothing.
    EXPECT_EQ(
        SoundFontSearchOrder({"", root / "sf3" / "default-GM.sf3", {root / "sf3", root / "sf2"}}),
        std::vector<std::filesystem::path>{root / "sf3" / "default-GM.sf3"});
}

// Prepared (the soundfont loading on another thread while the windows are built) or not, the
// open fails the same way.
TEST_F(SoundFontSearch, WithoutAUsableSoundFontTheOutputFailsToOpenAndSaysWhy) {
    const auto damaged = Put("fonts", "damaged.sf2");
    FluidSynthConfig config;
    config.soundFont = damaged;
    config.soundFontFolders = {root / "fonts"};
    config.searchFluidDefault = false;
    // A fresh output is made on each pass, so the prepared pass does not inherit the failure of
    // the unprepared one.
    for (const bool prepared : {false, true}) {
        FluidSynthMidiOut output(config);
        if (prepared)
            output.prepare();
        const int result = output.open();
        EXPECT_EQ(result, midi_result::kError) << prepared;
        EXPECT_NE(output.errorText(result).find("soundfont"), std::string::npos);
        EXPECT_NE(output.errorText(result).find(damaged.string()), std::string::npos);
        output.shortMessage(144 + 256 * 40 + 8323072); // dropped, not a crash
    }
}

// A soundfont that looks whole but fails to load may fail after open() has let the program
// go on: the failure is then told late, with the result and reason open() would have given.
TEST_F(SoundFontSearch, ASoundFontThatFailsAfterOpeningIsReportedLate) {
    FBS_REQUIRE_PULSE();
    const std::filesystem::path truncated = root / "fonts" / "truncated.sf2";
    std::filesystem::create_directories(truncated.parent_path());
    // The explicit length of 16 keeps the embedded zero bytes, which a C-string constructor would
    // stop at.
    std::ofstream(truncated, std::ios::binary) << std::string("RIFF\x40\0\0\0sfbkLIST", 16);
    FluidSynthConfig config;
    config.soundFont = truncated;
    config.soundFontFolders = {root / "fonts"};
    config.searchFluidDefault = false;
    FluidSynthMidiOut output(config, {"pulseaudio"});
    std::promise<std::pair<int, std::string>> told;
    output.prepare();
    int result = output.open();
    std::string reason = output.errorText(result);
    // open() may succeed before the load fails. Only then does the handler's report, waited on for
    // up to ten seconds, replace the result and the reason.
    if (result == midi_result::kNoError) {
        output.setLateFailureHandler([&told](int late, const std::string& why) {
            told.set_value({late, why});
        });
        std::future<std::pair<int, std::string>> failure = told.get_future();
        ASSERT_EQ(failure.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        std::tie(result, reason) = failure.get();
    }
    EXPECT_EQ(result, midi_result::kError);
    EXPECT_NE(reason.find(truncated.string()), std::string::npos) << reason;
    output.shortMessage(144 + 256 * 40 + 8323072); // dropped, not a crash
}

TEST(FluidSynthMidiOut, NoAudioDriverGivesTheNoDriverResult) {
    FBS_REQUIRE_SOUNDFONT();
    for (const bool prepared : {false, true}) {
        FluidSynthMidiOut output({}, {"no-such-driver"});
        if (prepared)
            output.prepare();
        const int result = output.open();
        EXPECT_EQ(result, midi_result::kNoDriver) << prepared;
        EXPECT_NE(output.errorText(result).find("no-such-driver"), std::string::npos)
            << output.errorText(result);
        // A failed open leaves no driver name behind.
        EXPECT_EQ(output.audioDriver(), "");
    }
}

// A program that ends before it opens its output (another copy runs) leaves the loading to
// finish on its own thread.
TEST(FluidSynthMidiOut, APreparedOutputThatIsNeverOpenedClosesCleanly) {
    FluidSynthMidiOut output({}, {"no-such-driver"});
    // Two prepare calls and a close with no open must return without hanging or crashing.
    output.prepare();
    output.prepare();
    output.close();
}

TEST(AlsaSequencerMidiOut, AMissingSequencerOrPortFailsWithItsReason) {
    AlsaSequencerMidiOut output("250:7", "Fretboardsmith");
    const int result = output.open();
    // Which failure comes depends on the machine: without a sequencer the reason names the
    // sequencer, otherwise port 250:7 cannot be found and the reason names the port.
    if (result == midi_result::kNoDriver) {
        EXPECT_NE(output.errorText(result).find("sequencer"), std::string::npos);
    } else {
        EXPECT_EQ(result, midi_result::kBadDeviceId);
        EXPECT_NE(output.errorText(result).find("250:7"), std::string::npos);
    }
    output.shortMessage(144 + 256 * 40 + 8323072); // dropped, not a crash
}

TEST(MidiOutChoice, TheVariableNamesTheSoundfontOnlyWhenTheCommandLineDoesNot) {
    struct Case {
        std::string soundFont;
        std::string port;
        const char* variable;
        MidiOutOptions options;
    };
    const Case cases[] = {
        {"", "", nullptr, {}},
        {"a.sf2", "", nullptr, {"a.sf2", ""}},
        {"", "128:0", nullptr, {"", "128:0"}},
        {"", "", "env.sf2", {"env.sf2", ""}},
        {"a.sf2", "Synth:1", "env.sf2", {"a.sf2", "Synth:1"}},
    };
    for (const Case& c : cases) {
        // The cases show the variable used when neither a soundfont nor a port is given, and
        // ignored when a soundfont is given.
        EXPECT_EQ(ChosenMidiOut(c.soundFont, c.port, c.variable), c.options)
            << c.soundFont << " " << c.port;
    }
}

TEST(MidiOutChoice, APortChoosesTheSequencerAndOtherwiseTheSynthesiser) {
    // A port picks the ALSA sequencer output, and a soundfont with no port picks FluidSynth.
    EXPECT_NE(dynamic_cast<AlsaSequencerMidiOut*>(MakeMidiOut({"", "128:0"}, "x").get()), nullptr);
    EXPECT_NE(dynamic_cast<FluidSynthMidiOut*>(MakeMidiOut({"a.sf2", ""}, "x").get()), nullptr);
}

} // namespace
} // namespace fbs::test
