/*
 * Runs PulseMixer, PulseWavePlayer, FluidSynthMidiOut and PulseCapture against a PulseAudio server
 * the fixture starts itself. It kills that server with SIGKILL while it is in use, then checks
 * that each client falls quiet, reports the loss or recovers once start() brings the server back
 * on the same socket. OwnPulseServer forks the daemon with its home, runtime, state and config
 * paths in a temporary folder, and ScopedVariable points PULSE_SERVER at it for the synthesiser.
 * Each check polls with Eventually, since a client's view of the server changes some time after
 * the server dies or returns.
 */
#include "core/sound/MasterVolume.h"
#include "core/sound/Playback.h"
#include "platform/FluidSynthMidiOut.h"
#include "platform/PulseCapture.h"
#include "platform/PulseMixer.h"
#include "platform/PulseWavePlayer.h"
#include "tests/services/Pactl.h"
#include "tests/services/Services.h"
#include "tests/support/OpenE.h"
#include "tests/support/SoundFonts.h"
#include "tests/support/TemporaryFolder.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The sound server going away while the program plays, and coming back. The shared test server
// stays up for the other tests: these kill and restart a PulseAudio server of their own.

namespace fbs::test {
namespace {

// Sets an environment variable for a scope and puts back what was there.
class ScopedVariable {
public:
    // Keeps the name pointer rather than a copy, so the name must outlive the object. previous_ is
    // empty only when the variable was unset, which lets the destructor tell unsetting apart from
    // restoring an empty value.
    ScopedVariable(const char* name, const std::string& value)
        : name_(name) {
        if (const char* previous = std::getenv(name))
            previous_ = previous;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() {
        if (previous_)
            ::setenv(name_, previous_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    // Copying is deleted so that the old value is put back only once.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> previous_;
};

// A PulseAudio server on a socket in a folder of its own, with one null sink.
class OwnPulseServer {
public:
    // folder_ is constructed before the body calls start(), and the destructor's kill() runs
    // before folder_ is removed, so the server never outlives its socket folder.
    OwnPulseServer() { start(); }
    ~OwnPulseServer() { kill(); }
    OwnPulseServer(const OwnPulseServer&) = delete;
    OwnPulseServer& operator=(const OwnPulseServer&) = delete;

    std::string address() const { return "unix:" + (folder_ / "native").string(); }
    std::string pactl(const std::string& arguments) const {
        return CommandOutput("pactl -s " + address() + " " + arguments);
    }
    bool answers() const { return Contains(pactl("info"), "Server Name"); }
    std::string streams() const {
        return pactl("list sink-inputs | grep -E 'application.name|media.name'");
    }

    // Returns once the server answers (false when it never does).
    bool start() {
        const std::string root = folder_.path().string();
        // Only PATH comes from the caller. HOME and every PulseAudio path point into the folder,
        // so the daemon reads and writes none of the user's settings.
        std::vector<std::string> environment = {
            "PATH=" + std::string(std::getenv("PATH")), "HOME=" + root,
            "PULSE_RUNTIME_PATH=" + root, "PULSE_STATE_PATH=" + root, "PULSE_CONFIG_PATH=" + root};
        std::vector<std::string> arguments = {
            "pulseaudio",
            "--daemonize=no",
            "-n",
            "--system=no",
            "--exit-idle-time=-1",
            "--realtime=no",
            "--high-priority=no",
            "--use-pid-file=no",
            "--log-target=file:" + (folder_ / "pulse.log").string(),
            "--load=module-null-sink sink_name=ownsink",
            "--load=module-native-protocol-unix auth-anonymous=1 auth-cookie-enabled=0 socket=" +
                (folder_ / "native").string()};
        // The char pointers point into texts, so environment and arguments must stay alive until
        // the exec. The trailing null ends each list.
        const auto pointers = [](std::vector<std::string>& texts) {
            std::vector<char*> list;
            for (std::string& text : texts)
                list.push_back(text.data());
            list.push_back(nullptr);
            return list;
        };
        std::vector<char*> envp = pointers(environment);
        std::vector<char*> argv = pointers(arguments);
        pid_ = ::fork();
        // In the child, setsid puts the daemon in a session of its own, and _exit(127) ends a
        // child whose exec failed without running the test process's exit handlers.
        if (pid_ == 0) {
            ::setsid();
            ::execvpe("pulseaudio", argv.data(), envp.data());
            ::_exit(127);
        }
        // The parent waits until pactl info reports a server name. A restart reuses the same
        // socket path, so clients given address() find the new server there.
        return Eventually([this] { return answers(); });
    }

    void kill() {
        // pid_ is -1 before a fork, after a failed fork and after a kill, so a second kill, such
        // as the destructor's after a test's own, does nothing. waitpid reaps the child so that it
        // leaves no zombie.
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    TemporaryFolder folder_;
    pid_t pid_ = -1;
};

class PulseServerGoesAway : public testing::Test {
protected:
    void SetUp() override {
        FBS_REQUIRE_PULSE();
        ASSERT_TRUE(server.answers()) << "our own PulseAudio server did not come up";
        // A thirty-second 440 Hz tone, long enough that its stream is still listed when the server
        // is checked. The path is quoted for the shell.
        CommandOutput("sox -n -r 22050 -c 1 '" + (folder / "long.wav").string() +
                      "' synth 30 sine 440 vol 0.1");
        ASSERT_TRUE(std::filesystem::exists(folder / "long.wav")) << "sox did not make a sound";
    }

    TemporaryFolder folder;
    OwnPulseServer server;
};

TEST_F(PulseServerGoesAway, TheVolumeDevicesDisappearAndComeBackWithTheRestartedServer) {
    PulseMixer mixer("Fretboardsmith", server.address());
    ASSERT_EQ(mixer.deviceCount(), 1);

    server.kill();
    EXPECT_TRUE(Eventually([&] { return mixer.deviceCount() == 0; }));
    EXPECT_EQ(mixer.device(0), std::nullopt);
    EXPECT_EQ(mixer.volume(0), 0u);
    // With no server, this write must be dropped without effect.
    mixer.setVolume(0, VolumeWord(100, 100));

    ASSERT_TRUE(server.start());
    ASSERT_TRUE(Eventually([&] { return mixer.deviceCount() == 1; }));
    ASSERT_TRUE(Eventually([&] { return FindVolumeDevice(mixer) == 0; }))
        << "the new server's default sink carries the master volume again";
    mixer.setVolume(0, VolumeWord(0x4000, 0xC000));
    // The trailing space keeps a value from matching as the prefix of a longer number.
    const std::string left = "front-left: " + std::to_string(PulseVolumeFromLevel(0x4000)) + " ";
    const std::string right = "front-right: " + std::to_string(PulseVolumeFromLevel(0xC000)) + " ";
    std::string volume;
    EXPECT_TRUE(Eventually([&] {
        volume = server.pactl("get-sink-volume ownsink");
        return Contains(volume, left) && Contains(volume, right);
    })) << volume;
}

TEST_F(PulseServerGoesAway, AMixerMadeBeforeTheServerStartsFindsItOnceItAnswers) {
    server.kill();
    PulseMixer mixer("Fretboardsmith", server.address());
    EXPECT_EQ(mixer.deviceCount(), 0);

    ASSERT_TRUE(server.start());
    EXPECT_TRUE(Eventually([&] { return mixer.deviceCount() == 1; }));
}

TEST_F(PulseServerGoesAway, SoundEffectsFallSilentAndPlayOnTheRestartedServer) {
    PulseWavePlayer player("Fretboardsmith", server.address());
    player.play(folder / "long.wav");
    ASSERT_TRUE(Eventually([&] { return Contains(server.streams(), "long.wav"); }))
        << server.streams();

    server.kill();
    // Played while the server is down, this sound is lost, and only the play after the restart has
    // to show up.
    player.play(folder / "long.wav");
    ASSERT_TRUE(server.start());
    player.play(folder / "long.wav");
    EXPECT_TRUE(Eventually([&] { return Contains(server.streams(), "long.wav"); }))
        << "the next sound plays on the new server: " << server.streams();
}

// The synthesiser's driver finds its server as every libpulse client does, so the variable
// stays set while the driver may come back.
TEST_F(PulseServerGoesAway, TheSynthesiserFallsSilentAndPlaysOnTheRestartedServer) {
    FBS_REQUIRE_SOUNDFONT();
    const ScopedVariable pulseServer("PULSE_SERVER", server.address());
    auto output = std::make_unique<FluidSynthMidiOut>();
    // A reference kept before the unique_ptr moves into playback, which then owns the output. It
    // lets the test call open() and audioDriver() afterwards.
    FluidSynthMidiOut& synth = *output;
    const int result = synth.open();
    ASSERT_EQ(result, midi_result::kNoError) << synth.errorText(result);
    ASSERT_EQ(synth.audioDriver(), "pulseaudio");
    Playback playback{std::move(output)};
    PlayChordNotes(playback, Settings{}, kOpenENotes);
    ASSERT_TRUE(Eventually([&] { return Contains(server.streams(), "FluidSynth"); }))
        << server.streams();

    server.kill();
    PlayChordNotes(playback, Settings{}, kOpenENotes);
    EXPECT_EQ(synth.open(), midi_result::kNoError) << "the output stays open while it is silent";

    ASSERT_TRUE(server.start());
    EXPECT_TRUE(Eventually([&] {
        // The chord is replayed on each poll, so that one is sent after the driver has
        // reconnected.
        PlayChordNotes(playback, Settings{}, kOpenENotes);
        return Contains(server.streams(), "FluidSynth");
    })) << "the next chord plays on the new server: "
        << server.streams();
    SilenceNotes(playback);
    CloseMidiOutput(playback);
}

TEST_F(PulseServerGoesAway, ListeningEndsWithTheReasonAndStopsAtOnce) {
    PulseCapture capture("Fretboardsmith", server.address());
    std::atomic<int> arrivals = 0;
    capture.whenSamplesArrive([&] { ++arrivals; });
    // An empty source name is passed here, and after the kill the same call must fail and give its
    // reason.
    ASSERT_TRUE(capture.start({})) << capture.failure();
    ASSERT_TRUE(Eventually([&] { return arrivals > 0; }));

    server.kill();
    EXPECT_TRUE(Eventually([&] { return !capture.listening(); }));
    EXPECT_NE(capture.failure().find("stopped listening"), std::string::npos) << capture.failure();
    capture.stop();
    EXPECT_FALSE(capture.start({})) << "no server, no listening";
    EXPECT_NE(capture.failure().find("cannot listen"), std::string::npos) << capture.failure();
}

TEST_F(PulseServerGoesAway, TheSynthesiserClosesWithoutHangingWhileTheServerIsAway) {
    FBS_REQUIRE_SOUNDFONT();
    const ScopedVariable pulseServer("PULSE_SERVER", server.address());
    auto output = std::make_unique<FluidSynthMidiOut>();
    const int result = output->open();
    ASSERT_EQ(result, midi_result::kNoError) << output->errorText(result);
    // The cascade's own pauses cost nothing here, so all the time measured is the output's.
    Playback playback{std::move(output), [](double) {}};
    PlayChordNotes(playback, Settings{}, kOpenENotes);

    server.kill();
    // The clock starts after the kill, so only the playing, the silencing and the closing are
    // timed.
    const auto start = std::chrono::steady_clock::now();
    for (int chord = 0; chord < 3; ++chord)
        PlayChordNotes(playback, Settings{}, kOpenENotes);
    SilenceNotes(playback);
    CloseMidiOutput(playback);
    // A wait for the lost server would be one of libpulse's timeouts, five seconds or more.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2))
        << "three chords, the silencing and the close waited for the lost server";
}

} // namespace
} // namespace fbs::test
