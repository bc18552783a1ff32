#pragma once

// A microphone that hears nothing, for windows that listen in tests about something else.

#include "core/sound/AudioCapture.h"

namespace fbs::test {

class SilentCapture : public AudioCapture {
public:
    std::vector<CaptureSource> sources() override { return {{"silence", "Silence"}}; }
    bool start(const std::string&) override { return listening_ = true; }
    void stop() override { listening_ = false; }
    std::vector<float> take() override { return {}; }
    bool listening() const override { return listening_; }
    std::string failure() const override { return {}; }

private:
    bool listening_ = false;
};

} // namespace fbs::test
