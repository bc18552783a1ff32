// The sound-file reader over any bytes, and the ears over whatever it reads: a file is a
// recording or a reason, and a recording's strongest strum is heard, named and checked
// without reading out of bounds, whatever its rate, length or samples.

#include "core/hearing/ChordHearing.h"
#include "core/hearing/HeardNotes.h"
#include "core/hearing/StringCheck.h"
#include "fuzz/FuzzFile.h"
#include "platform/AudioFileReading.h"
#include "platform/StrumListening.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

void hear(const fbs::Recording& recording) {
    const fbs::HeardStrum strum = fbs::HearStrongestStrum(recording);
    if (strum.level != fbs::InputLevel::Fine)
        return;
    const fbs::TuningAndCapo strings;
    const fbs::HeardChord chord = fbs::HearChord(fbs::HearNotes(strum.spectrum, strings));
    if (chord.confidence < 0 || chord.confidence > 1)
        __builtin_trap();
    for (const fbs::StringVerdict& verdict :
         fbs::CheckStrings(strum.spectrum, {-1, 3, 2, 0, 1, 0}, strings)) {
        if (fbs::VerdictText(verdict).empty())
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto read = fbs::ReadAudioFile(fbs::fuzz::WriteInput("strum.wav", bytes));
    if (const auto* error = std::get_if<fbs::AudioFileError>(&read)) {
        if (error->text.empty())
            __builtin_trap();
        return 0;
    }
    const auto& recording = std::get<fbs::Recording>(read);
    for (float sample : recording.samples) {
        if (!std::isfinite(sample))
            __builtin_trap();
    }
    hear(recording);
    return 0;
}
