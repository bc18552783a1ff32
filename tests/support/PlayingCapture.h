#pragma once

// A microphone that plays a recording, for windows that listen in tests.

#include "core/sound/AudioCapture.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace fbs::test {

// A microphone that hears a recording from its start a slice at a time, then silence; or, once
// `lastsFor` slices are taken, is pulled out.
class PlayingCapture final : public AudioCapture {
public:
    // What each take() hands over: a hundredth of a second, as the PulseAudio capture does.
    static constexpr auto kSlice = static_cast<std::size_t>(AudioCapture::kSampleRate / 100);

    std::vector<float> recording;
    std::optional<int> lastsFor;
    std::vector<std::string> started; // every source start() was asked for
    bool running = false;

    std::vector<CaptureSource> sources() override {
        return {{"mic", "Built-in Microphone"}, {"usb", "USB Microphone"}};
    }
    bool start(const std::string& source) override {
        started.push_back(source);
        running = true;
        taken_ = 0;
        return true;
    }
    void stop() override { running = false; }
    std::vector<float> take() override {
        if (lastsFor && taken_ == *lastsFor)
            running = false;
        if (!running)
            return {};
        const std::size_t from =
            std::min(recording.size(), static_cast<std::size_t>(taken_++) * kSlice);
        std::vector<float> slice(recording.begin() + static_cast<std::ptrdiff_t>(from),
                                 recording.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                         recording.size(), from + kSlice)));
        slice.resize(kSlice);
        return slice;
    }
    bool listening() const override { return running; }
    std::string failure() const override {
        return running ? "" : "stopped listening: the input device has gone";
    }

private:
    int taken_ = 0;
};

} // namespace fbs::test
