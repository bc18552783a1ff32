#pragma once

// Listening through PulseAudio (and PipeWire through its PulseAudio service): a record stream
// from a source, served by a main loop on a thread of its own that hands over each hundredth of
// a second as it arrives. A source the user chose is held to: when it goes away (a USB
// microphone pulled out) the listening ends with the reason, rather than the server quietly
// moving the stream to another microphone. The default input follows the system's default.

#include "core/sound/AudioCapture.h"
#include "core/sound/SampleRing.h"
#include "platform/PulseHandles.h"

#include <atomic>
#include <mutex>

namespace fbs {

class PulseCapture final : public AudioCapture {
public:
    // `clientName` names the program in the desktop's volume control; `server` overrides the
    // sound server (empty: the usual one, never spawned for us).
    explicit PulseCapture(std::string clientName, std::string server = {});
    ~PulseCapture() override;
    PulseCapture(const PulseCapture&) = delete;
    PulseCapture& operator=(const PulseCapture&) = delete;

    std::vector<CaptureSource> sources() override;
    bool start(const std::string& source) override;
    void stop() override;
    std::vector<float> take() override;
    bool listening() const override;
    std::string failure() const override;

    // The server's calls, on the main loop's thread.
    void contextChanged();
    void streamChanged();
    void samplesReady();

private:
    bool connect(const std::string& source);
    // Says why the connection failed, with the server's reason; false.
    bool refuse();
    void end(const std::string& why);

    std::string clientName_;
    std::string server_;
    // Let go in this order: the stream, its context, then the loop that served them.
    PulseThreadedMainLoop loop_;
    PulseContext context_;
    PulseStream stream_;
    std::atomic<bool> listening_ = false;
    mutable std::mutex mutex_;
    // A listener that stops taking samples loses the oldest beyond ten seconds.
    SampleRing heard_{static_cast<std::size_t>(kSampleRate * 10)};
    std::string failure_;
};

} // namespace fbs
