#pragma once

// Chord playback: the words a chord sends through the MIDI output and the waits between them.
// All of it runs on the user-interface thread and returns only when the last wait is over; the
// window stays frozen meanwhile, as the user expects of a strummed chord.

#include "core/fingering/ChordState.h"
#include "core/music/MusicTables.h"
#include "core/settings/Settings.h"
#include "core/sound/MidiOut.h"
#include "core/sound/MonotonicClock.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace fbs {

// One MIDI note per string, string 6 first (index 0) to string 1; a value outside 1-127 leaves
// the string silent.
using ChordNotes = std::array<int, kStringCount>;

inline constexpr int kNoteVelocity = 127;
inline constexpr int kSilencedNoteCount = 81; // notes 0-80; 81-127 are never touched
inline constexpr int kJazzGuitarPatch = 26;

// The About window's greeting: a C chord on the jazz guitar.
inline constexpr ChordNotes kAboutChordNotes{36, 52, 57, 62, 67, 72};
inline constexpr int kAboutChordCascade = 8;

// Blocks for `seconds` (fractions allowed; nothing at all for 0 or less), sleeping in short
// slices on `clock` until it has passed start + seconds.
void WaitSeconds(double seconds, MonotonicClock& clock = SteadyClock());

using WaitFunction = std::function<void(double seconds)>;

// Where the notes go and how playback waits. The app holds one for the whole run; without an
// output every send is dropped. Tests put a recording output and a wait on a fake clock here.
struct Playback {
    std::unique_ptr<MidiOut> output;
    WaitFunction wait = [](double seconds) { WaitSeconds(seconds); };

    void send(std::uint32_t word) const;
};

// Channel-1 words. Values are cut to 7 bits so that nothing spills into the next byte.
std::uint32_t NoteOnWord(int note, int velocity);
std::uint32_t ProgramChangeWord(int program);

// The cascade step (0, 4, ..., 100 hundredths of a second) nearest to a stored value.
int CascadeStep(int cascade);

// Velocity-0 note-ons for notes 0-80, twice: 162 words.
void SilenceNotes(const Playback& playback);

// Silences, selects "Public Patch" and strikes the sounded strings from string 6 to string 1,
// waiting "Chord Cascade" hundredths of a second after each. Notes are left ringing.
void PlayChordNotes(const Playback& playback, const Settings& settings, const ChordNotes& notes);

// As PlayChordNotes, on the jazz guitar and with this cascade; the settings are not touched.
void PlayChordWithPatch(const Playback& playback, const ChordNotes& notes, int cascade);

// Waits `delay` seconds (brought into 0-10), then plays the fingering the chord viewer shows
// with PlayChordNotes, on the tuning and capo the chord was chosen for; with no fingering shown
// no string sounds.
void PlayShownChord(const Playback& playback, const Settings& settings, const ChordState& chord,
                    int delay);

// Shutdown: program change 0 (so the synthesiser is left on the piano), then close.
void CloseMidiOutput(const Playback& playback);

} // namespace fbs
