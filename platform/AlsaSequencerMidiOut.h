#pragma once

// A MIDI output to an external synthesiser (hardware, or a separate soft synth) through the
// ALSA sequencer, for users who would rather hear that than the embedded one.

#include "core/sound/MidiOut.h"

#include <memory>
#include <string>

namespace fbs {

class AlsaSequencerMidiOut final : public MidiOut {
public:
    // `port` names the destination as the sequencer does: "128:0", or "client name:0".
    // `clientName` is how this program shows in the sequencer's list.
    AlsaSequencerMidiOut(std::string port, std::string clientName);
    ~AlsaSequencerMidiOut() override;

    int open() override;
    void shortMessage(std::uint32_t word) override;
    void close() override;
    std::string errorText(int result) const override;

    struct Connection;

private:
    int fail(int result, std::string text);

    const std::string port_;
    const std::string clientName_;
    std::unique_ptr<Connection> connection_;
    int lastResult_ = 0;
    std::string lastFailure_;
};

} // namespace fbs
