#pragma once

// A MIDI output for tests: every word sent while open, with the time it was sent, and a clock
// that moves only when someone sleeps on it, so that waits cost no real time.

#include "core/sound/MidiOut.h"
#include "core/sound/MonotonicClock.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fbs::test {

class ManualClock final : public MonotonicClock {
public:
    double seconds() const override { return now_; }
    void sleep(double seconds) override { now_ += seconds > 0 ? seconds : 0; }

private:
    double now_ = 0;
};

struct SentWord {
    std::uint32_t word;
    double time;
};

class RecordingMidiOut final : public MidiOut {
public:
    // Time stamps come from `clock`: the steady clock unless a test hands in its own.
    explicit RecordingMidiOut(MonotonicClock& clock = SteadyClock(), int openResult = 0)
        : clock_(clock)
        , openResult_(openResult) {}

    int open() override {
        open_ = openResult_ == midi_result::kNoError;
        return openResult_;
    }
    void shortMessage(std::uint32_t word) override {
        if (open_) {
            sent.push_back({word, clock_.seconds()});
        }
    }
    void close() override {
        open_ = false;
        ++closeCount;
    }
    std::string errorText(int result) const override {
        return "recorded failure " + std::to_string(result);
    }

    std::vector<std::uint32_t> words() const {
        std::vector<std::uint32_t> result;
        for (const SentWord& sentWord : sent) {
            result.push_back(sentWord.word);
        }
        return result;
    }

    std::vector<SentWord> sent;
    int closeCount = 0;

private:
    MonotonicClock& clock_;
    int openResult_;
    bool open_ = false;
};

} // namespace fbs::test
