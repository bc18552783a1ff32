# Sound services: the MIDI output and its back ends, the monotonic clock, wave sounds and the
# master volume, on FluidSynth, the ALSA sequencer, PulseAudio and libsndfile.
find_package(PkgConfig REQUIRED)
pkg_check_modules(FLUIDSYNTH REQUIRED IMPORTED_TARGET fluidsynth)
pkg_check_modules(ALSA REQUIRED IMPORTED_TARGET alsa)
pkg_check_modules(PULSE REQUIRED IMPORTED_TARGET libpulse libpulse-simple)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
find_package(Threads REQUIRED)

add_library(fbs_platform_sound STATIC
    AlsaSequencerMidiOut.cpp
    FluidSynthEngine.cpp
    FluidSynthMidiOut.cpp
    MidiOut.cpp
    MidiOutChoice.cpp
    MixerPulse.cpp
    MonotonicClock.cpp
    WavePlayerPulse.cpp
)
target_link_libraries(fbs_platform_sound
    PUBLIC PkgConfig::FLUIDSYNTH
    PRIVATE PkgConfig::ALSA PkgConfig::PULSE PkgConfig::SNDFILE Threads::Threads)
