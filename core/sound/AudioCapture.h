#pragma once

// Listening to a microphone: the sound server's input sources and a recording stream from one
// of them, mono samples from -1 to 1 at a fixed rate. Samples arrive on a thread of the
// capture's own and wait for the listener to take them, so that taking them never waits; the
// listener may ask to be told as each slice arrives, so that it hears a strum as soon as it can
// instead of looking now and then.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace fbs {

struct CaptureSource {
    std::string name;        // the server's name for it
    std::string description; // what the desktop calls it ("Built-in Audio Analog Stereo")
};

class AudioCapture {
public:
    static constexpr double kSampleRate = 44100;

    virtual ~AudioCapture() = default;
    // The sources to listen to, the default one first, then the microphones and other inputs,
    // then what the computer plays; none without a server.
    virtual std::vector<CaptureSource> sources() = 0;
    // Starts listening to a source (empty: the server's default), after stopping any other.
    // False when it cannot; failure() then says why.
    virtual bool start(const std::string& source) = 0;
    // Stops listening; nothing is kept.
    virtual void stop() = 0;
    // The samples heard since the last call.
    virtual std::vector<float> take() = 0;
    // True while listening; false after stop() or once the source has gone (a microphone
    // pulled out, the server ended), and failure() then says why.
    virtual bool listening() const = 0;
    virtual std::string failure() const = 0;

    // `arrived` is called on the capture's thread each time samples arrive or the listening
    // ends; it must only pass the news on. Set it before start().
    void whenSamplesArrive(std::function<void()> arrived) { arrived_ = std::move(arrived); }

protected:
    void tellArrival() const {
        if (arrived_)
            arrived_();
    }

private:
    std::function<void()> arrived_;
};

} // namespace fbs
