#pragma once

// Listening through PulseAudio (and PipeWire through its PulseAudio service): a record stream
// from a source, read on a thread of its own in slices of a hundredth of a second, so that
// stopping never waits long and a source that goes away ends the listening with its reason.

#include "core/sound/AudioCapture.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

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

private:
    void read(void* stream);
    void end(const std::string& why);

    std::string clientName_;
    std::string server_;
    std::thread reader_;
    std::atomic<bool> stopping_ = false;
    std::atomic<bool> listening_ = false;
    mutable std::mutex mutex_;
    std::vector<float> heard_;
    std::string failure_;
};

} // namespace fbs
