#pragma once

// Listening through PulseAudio (and PipeWire through its PulseAudio service): a record stream
// from a source, served by a main loop on a thread of its own that hands over each hundredth of
// a second as it arrives. A source the user chose is held to: when it goes away (a USB
// microphone pulled out) the listening ends with the reason, rather than the server quietly
// moving the stream to another microphone. The default input follows the system's default.

#include "core/sound/AudioCapture.h"

#include <atomic>
#include <mutex>

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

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
    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    std::atomic<bool> listening_ = false;
    mutable std::mutex mutex_;
    std::vector<float> heard_;
    std::string failure_;
};

} // namespace fbs
