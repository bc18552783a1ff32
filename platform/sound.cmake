# Sound services: the MIDI output and its back ends, the monotonic clock, wave sounds and the
# master volume, on FluidSynth, the ALSA sequencer, PulseAudio and libsndfile.
add_library(fbs_platform_sound STATIC
    MidiOut.cpp
    MonotonicClock.cpp
)
