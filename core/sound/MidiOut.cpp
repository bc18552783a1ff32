/*
 * Takes MIDI short-message words apart by their status byte, and turns open() result codes into
 * texts for the user.
 */
#include "core/sound/MidiOut.h"

namespace fbs {
namespace {

// Bytes on the wire for a status byte. Below 0x80 the byte is data, not a status, so the result is
// 0. Channel messages go by their high nibble. System messages (0xF_) go by the whole byte, and
// those not named here take 1.
int MessageLength(std::uint8_t status) {
    if (status < 0x80) {
        return 0;
    }
    switch (status & 0xF0) {
    case 0xC0: // program change
    case 0xD0: // channel pressure
        return 2;
    case 0xF0:
        break;
    default:
        return 3;
    }
    switch (status) {
    case 0xF1: // time code quarter frame
    case 0xF3: // song select
        return 2;
    case 0xF2: // song position
        return 3;
    default:
        return 1;
    }
}

} // namespace

ShortMessage DecodeShortMessage(std::uint32_t word) {
    ShortMessage message;
    message.status = static_cast<std::uint8_t>(word & 0xFF);
    message.length = MessageLength(message.status);
    // For example, word 0x00403C90 gives status 0x90, length 3, data1 0x3C and data2 0x40, while a
    // program change keeps data2 at 0.
    if (message.length >= 2) {
        message.data1 = static_cast<std::uint8_t>((word >> 8) & 0x7F);
    }
    if (message.length == 3) {
        message.data2 = static_cast<std::uint8_t>((word >> 16) & 0x7F);
    }
    return message;
}

std::string MidiResultText(int result) {
    switch (result) {
    case midi_result::kNoError:
        return "No error.";
    case midi_result::kBadDeviceId:
        return "The MIDI output device does not exist.";
    case midi_result::kAllocated:
        return "The MIDI output device is in use by another program.";
    case midi_result::kNoDriver:
        return "No MIDI output device is available.";
    case midi_result::kNoMemory:
        return "Not enough memory to open the MIDI output.";
    default:
        return "The MIDI output could not be opened.";
    }
}

} // namespace fbs
