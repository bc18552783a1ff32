#pragma once

// alsa-lib prints its own complaints (no card, no sequencer, unknown device) straight to
// stderr. While a MIDI output is being opened, the text the output itself returns is enough.

#include <alsa/asoundlib.h>

namespace fbs {

class QuietAlsaLibrary {
public:
    QuietAlsaLibrary() { snd_lib_error_set_handler(Ignore); }
    ~QuietAlsaLibrary() { snd_lib_error_set_handler(nullptr); }
    QuietAlsaLibrary(const QuietAlsaLibrary&) = delete;
    QuietAlsaLibrary& operator=(const QuietAlsaLibrary&) = delete;

private:
    static void Ignore(const char*, int, const char*, int, const char*, ...) {}
};

} // namespace fbs
