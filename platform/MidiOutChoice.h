#pragma once

// Which MIDI output the program plays on: the embedded synthesiser (the default, with a
// soundfont the user may name), or an external synthesiser on an ALSA sequencer port.
//
//   fretboardsmith [--soundfont FILE] [--midi-port CLIENT:PORT] [chart.gcc]
//
// FRETBOARDSMITH_SOUNDFONT in the environment names the soundfont when the command line
// does not.

#include "core/sound/MidiOut.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace fbs {

inline constexpr const char* kSoundFontVariable = "FRETBOARDSMITH_SOUNDFONT";

struct MidiOutOptions {
    std::string soundFont;
    std::string sequencerPort; // empty: the embedded synthesiser

    bool operator==(const MidiOutOptions&) const = default;
};

// The output the command line chose (empty texts: the option was not given), the variable
// naming the soundfont when the command line does not.
MidiOutOptions ChosenMidiOut(std::string soundFont, std::string sequencerPort,
                             const char* soundFontVariable = std::getenv(kSoundFontVariable));

// A closed output of the chosen kind; `clientName` names the program to the sound system.
std::unique_ptr<MidiOut> MakeMidiOut(const MidiOutOptions& options, const std::string& clientName);

} // namespace fbs
