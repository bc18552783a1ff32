#include "platform/MidiOutChoice.h"

#include "platform/AlsaSequencerMidiOut.h"
#include "platform/FluidSynthMidiOut.h"

#include <string_view>

namespace fbs {
namespace {

// If arguments[k] is `option`, alone or as "option=value", moves its value into `value`,
// removes what it used and returns true.
bool TakeOption(std::vector<std::string>& arguments, std::size_t k, std::string_view option,
                std::string& value) {
    const std::string& argument = arguments[k];
    const auto first = arguments.begin() + static_cast<std::ptrdiff_t>(k);
    if (argument == option) {
        const bool hasValue = k + 1 < arguments.size();
        value = hasValue ? arguments[k + 1] : std::string();
        arguments.erase(first, first + (hasValue ? 2 : 1));
        return true;
    }
    if (argument.size() > option.size() && argument.starts_with(option) &&
        argument[option.size()] == '=') {
        value = argument.substr(option.size() + 1);
        arguments.erase(first);
        return true;
    }
    return false;
}

} // namespace

MidiOutOptions TakeMidiOutOptions(std::vector<std::string>& arguments,
                                  const char* soundFontVariable) {
    MidiOutOptions options;
    if (soundFontVariable != nullptr) {
        options.soundFont = soundFontVariable;
    }
    for (std::size_t k = 1; k < arguments.size();) {
        if (!TakeOption(arguments, k, "--soundfont", options.soundFont) &&
            !TakeOption(arguments, k, "--midi-port", options.sequencerPort)) {
            ++k;
        }
    }
    return options;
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
