#pragma once

// Opening the MIDI output at start-up, with the messages the user sees when it fails.

#include "core/sound/MidiOut.h"
#include "core/sound/Playback.h"

#include <memory>

namespace fbs {

enum class MidiStart {
    Opened,    // playback has its output
    Silent,    // the program runs without sound
    EndProgram // the device is in use by another program: start-up must stop here
};

// Opens `output` and, when it opens, gives it to `playback`. A device in use shows
// "Unable to open MIDI device." with the output's error text and the stop icon; any other
// failure shows it with "Returned code:" and the number, then "Sound cannot be enabled.",
// with the exclamation icon, and also writes the output's error text to stderr; the same
// failure found after start-up (a soundfont that fails to load late) shows that message then.
MidiStart OpenMidiOutput(Playback& playback, std::unique_ptr<MidiOut> output);

} // namespace fbs
