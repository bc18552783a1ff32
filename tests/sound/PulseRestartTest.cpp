/*
 * Runs a PulseAudio daemon of its own for each test, kills it while the program's mixer,
 * sound-effect player or synthesiser is using it, and checks that each of them copes.
 * OwnPulseServer forks the daemon with an environment and socket inside its own temporary folder.
 * start polls pactl until the server answers, and kill sends SIGKILL and reaps the process, so a
 * test can kill the server and start it again on the same address. The fixture also makes a
 * 30-second sine wave with sox for the sound-effect test.
 */
#include "platform/FluidSynthMidiOut.h"
#include "platform/MixerPulse.h"
#include "platform/WavePlayerPulse.h"
#include "sound/Playback.h"
#include "tests/platform/TemporaryFolder.h"
#include "tests/services/Services.h"
#include "tests/sound/OpenE.h"
#include "tests/sound/Pactl.h"

#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The sound server going away while the program plays, and coming back. The shared test server
// stays up for the other tests: these kill and restart a PulseAudio server of their own.

namespace fbs::test {
namespace {

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A PulseAudio server on a socket in a folder of its own, with one null sink.
class OwnPulseServer {
public:
    OwnPulseServer() { start(); }
    ~OwnPulseServer() { kill(); }
    OwnPulseServer(const OwnPulseServer&) = delete;
    OwnPulseServer& operator=(const OwnPulseServer&) = delete;

    // The socket path that the native-protocol module is told to listen on, in the form pactl -s
    // and the program's clients take.
    std::string address() const { return "unix:" + (folder_ / "native").string(); }
    std::string pactl(const std::string& arguments) const {
        return CommandOutput("pactl -s " + address() + " " + arguments);
    }
    // CommandOutput drops standard error, so the output contains "Server Name" only when pactl
    // reached the server.
    bool answers() const { return Contains(pactl("info"), "Server Name"); }
    std::string streams() const {
        return pactl("list sink-inputs | grep -E 'application.name|media.name'");
    }

    // Returns once the server answers (false when it never does).
    bool start() {
        const std::string root = folder_.path().string();
        // HOME and every PulseAudio path point into the folder, so the daemon reads and writes no
        // other configuration or runtime files.
        std::vector<std::string> environment = {
            "PATH=" + std::string(std::getenv("PATH")), "HOME=" + root,
            "PULSE_RUNTIME_PATH=" + root, "PULSE_STATE_PATH=" + root, "PULSE_CONFIG_PATH=" + root};
        // -n skips the default startup script, so only the two --load modules exist: a null sink
        // named ownsink and an anonymous unix socket. An exit-idle time of -1 keeps the server up
        // with no clients, and without daemonising the child pid is the server itself, which kill
        // can reach.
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
        // Builds the null-terminated char* arrays that exec needs; the pointers point into the
        // strings, which stay alive until start returns.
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
        // In the child, _exit(127) ends the process if exec fails, without running the parent's
        // destructors or test code.
        if (pid_ == 0) {
            ::setsid();
            ::execvpe("pulseaudio", argv.data(), envp.data());
            ::_exit(127);
        }
        // Uses the ten-second poll; start can run again after kill and reuses the same socket
        // path.
        return Eventually([this] { return answers(); });
    }

    void kill() {
        // pid_ is -1 after a kill, so the destructor does nothing after an explicit kill; waitpid
        // reaps the child before the socket is reused.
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
        // The members are constructed, and the server started, before SetUp runs.
        ASSERT_TRUE(server.answers()) << "our own PulseAudio server did not come up";
        // Thirty seconds, so the sound is still playing when the server is killed.
        CommandOutput("sox -n -r 22050 -c 1 '" + (folder / "long.wav").string() +
                      "' synth 30 sine 440 vol 0.1");
        ASSERT_TRUE(std::filesystem::exists(folder / "long.wav")) << "sox did not make a sound";
    }

    TemporaryFolder folder;
    OwnPulseServer server;
};

TEST_F(PulseServerGoesAway, TheVolumeDevicesDisappearAndTheSliderStopsWithoutWaiting) {
    PulseMixer mixer("Fretboardsmith", server.address());
    ASSERT_EQ(mixer.deviceCount(), 1);

    server.kill();
    // The mixer must notice the loss by itself; it then reports no device, volume 0, and setVolume
    // returns.
    EXPECT_TRUE(Eventually([&] { return mixer.deviceCount() == 0; }));
    EXPECT_EQ(mixer.device(0), std::nullopt);
    EXPECT_EQ(mixer.volume(0), 0u);
    mixer.setVolume(0, VolumeWord(100, 100));
}

TEST_F(PulseServerGoesAway, SoundEffectsFallSilentAndPlayOnTheRestartedServer) {
    PulseWavePlayer player("Fretboardsmith", server.address());
    player.play(folder / "long.wav");
    ASSERT_TRUE(Eventually([&] { return Contains(server.streams(), "long.wav"); }))
        << server.streams();

    server.kill();
    // Playing while the server is down must return without throwing; after the restart, the same
    // player must reach the new server.
    player.play(folder / "long.wav");
    ASSERT_TRUE(server.start());
    player.play(folder / "long.wav");
    EXPECT_TRUE(Eventually([&] { return Contains(server.streams(), "long.wav"); }))
        << "the next sound plays on the new server: " << server.streams();
}

TEST_F(PulseServerGoesAway, TheSynthesiserGoesSilentAndClosesWithoutHanging) {
    ::setenv("PULSE_SERVER", server.address().c_str(), 1);
    auto output = std::make_unique<FluidSynthMidiOut>();
    FluidSynthMidiOut& synth = *output;
    const int result = synth.open();
    ::unsetenv("PULSE_SERVER");
    if (result == midi_result::kError)
        GTEST_SKIP() << synth.errorText(result);
    // Asserting the driver makes sure the rest of the test exercises PulseAudio and not some other
    // audio output.
    ASSERT_EQ(synth.audioDriver(), "pulseaudio");
    Playback playback{std::move(output)};
    PlayChordNotes(playback, Settings{}, kOpenENotes);
    ASSERT_TRUE(Eventually([&] { return Contains(server.streams(), "FluidSynth"); }))
        << server.streams();

    server.kill();
    // After the kill, playing, silencing and closing must each return.
    PlayChordNotes(playback, Settings{}, kOpenENotes);
    SilenceNotes(playback);
    CloseMidiOutput(playback);
}

} // namespace
} // namespace fbs::test
