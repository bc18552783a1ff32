#pragma once

// The program's one MIDI output, spoken to in MIDI short-message words: status + 256 x
// data 1 + 65536 x data 2. An output starts closed; every word sent while it is closed (never
// opened, opening failed, or closed at shutdown) is dropped without complaint, so the program
// can run silently behind it.

#include <cstdint>
#include <functional>
#include <string>

namespace fbs {

// Result codes of opening an output. The start-up message shows the number beside the back
// end's own text, and the help topics explain them by these numbers.
namespace midi_result {
inline constexpr int kNoError = 0;
inline constexpr int kError = 1;       // unspecified: no usable soundfont, synthesiser failure
inline constexpr int kBadDeviceId = 2; // the named sequencer port does not exist
inline constexpr int kAllocated = 4;   // the audio or MIDI device is held by another program
inline constexpr int kNoDriver = 6;    // no audio output or sequencer at all
inline constexpr int kNoMemory = 7;
} // namespace midi_result

// One short message taken apart. Data bytes are cut to 7 bits and the length follows the
// status byte, so a damaged word can never reach a synthesiser as anything but a valid message.
struct ShortMessage {
    std::uint8_t status = 0;
    std::uint8_t data1 = 0;
    std::uint8_t data2 = 0;
    int length = 0; // bytes on the wire: 1-3, or 0 when the low byte is no status byte

    int kind() const { return status & 0xF0; }
    int channel() const { return status & 0x0F; }
};
ShortMessage DecodeShortMessage(std::uint32_t word);

// The general meaning of a result code, for when nothing more is known about a failure.
std::string MidiResultText(int result);

class MidiOut {
public:
    virtual ~MidiOut() = default;

    // Starts, on another thread, the slow part of opening that touches no device (loading a
    // soundfont), so that the program builds and shows its windows meanwhile. open() then
    // opens the device without waiting for it, unless it can already tell that the slow part
    // will fail; words sent before it has finished are played when it has.
    virtual void prepare() {}
    // Opens the output; one of the midi_result codes. Opening an open output returns 0.
    virtual int open() = 0;
    // Sends one word; dropped while closed. Never waits for the sound.
    virtual void shortMessage(std::uint32_t word) = 0;
    // Closes the output; harmless when it is not open.
    virtual void close() = 0;
    // The text for a result code of open(), naming the cause of the last failure where known.
    virtual std::string errorText(int result) const = 0;

    // Told, once and on any thread, when an output that open() reported open turns out unable
    // to play after all (the slow part failed after open() returned): the result code and the
    // text open() would have given. Words sent before and after are dropped. A failure that
    // came before the handler was set is told as it is set.
    using LateFailure = std::function<void(int result, const std::string& reason)>;
    virtual void setLateFailureHandler(LateFailure) {}
};

} // namespace fbs
