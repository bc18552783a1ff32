/*
 * Turns the command-line choices into output options and builds the matching output; a sequencer
 * port, when given, wins over any soundfont.
 */
#include "platform/MidiOutChoice.h"

#include "platform/AlsaSequencerMidiOut.h"
#include "platform/FluidSynthMidiOut.h"

#include <utility>

namespace fbs {

MidiOutOptions ChosenMidiOut(std::string soundFont, std::string sequencerPort,
                             const char* soundFontVariable) {
    // A soundfont named on the command line outranks the variable; an unset variable is null,
    // which leaves the name empty.
    if (soundFont.empty() && soundFontVariable != nullptr) {
        soundFont = soundFontVariable;
    }
    return {std::move(soundFont), std::move(sequencerPort)};
}

std::unique_ptr<MidiOut> MakeMidiOut(const MidiOutOptions& options, const std::string& clientName) {
    if (!options.sequencerPort.empty()) {
        return std::make_unique<AlsaSequencerMidiOut>(options.sequencerPort, clientName);
    }
    FluidSynthConfig config;
    config.soundFont = options.soundFont;
    return std::make_unique<FluidSynthMidiOut>(config);
}

} // namespace fbs
