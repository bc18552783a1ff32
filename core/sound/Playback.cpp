/*
 * Builds note-on and program-change words and plays a chord through a Playback. The strings are
 * silenced, the patch is set, and then each sounded note is struck in order with the cascade's
 * pause after it. Sends are dropped when the Playback has no output.
 */
#include "core/sound/Playback.h"

#include <algorithm>

namespace fbs {
namespace {

constexpr std::uint32_t kNoteOnStatus = 0x90;
constexpr std::uint32_t kProgramChangeStatus = 0xC0;
// Short enough that a cascade of 0.04 s ends within a few milliseconds of its mark.
constexpr double kWaitSlice = 0.002;
constexpr int kCascadeStepSize = 4;

bool IsSounded(int note) {
    return note > 0 && note <= 127;
}

std::uint32_t DataByte(int value) {
    return static_cast<std::uint32_t>(value) & 0x7F;
}

// The chord itself, with the instrument and cascade already brought into range.
void StrikeStrings(const Playback& playback, const ChordNotes& notes, int patch, int cascade) {
    SilenceNotes(playback);
    playback.send(ProgramChangeWord(patch));
    // Single precision, as the cascade has always been computed.
    const float secondsBetweenStrings = static_cast<float>(cascade) / 100.0f;
    for (int note : notes) {
        // A note of 0 or outside 1-127 is skipped with no wait, so a muted string adds no delay.
        if (IsSounded(note)) {
            playback.send(NoteOnWord(note, kNoteVelocity));
            playback.wait(secondsBetweenStrings);
        }
    }
}

} // namespace

void WaitSeconds(double seconds, MonotonicClock& clock) {
    if (!(seconds > 0)) {
        return;
    }
    const double end = clock.seconds() + seconds;
    // Loops until the clock is strictly past the end, and each sleep is the time left held between
    // 0.2 ms and 2 ms.
    for (double now = clock.seconds(); now <= end; now = clock.seconds()) {
        // Never a zero sleep: the clock has to move past the end, not just reach it.
        clock.sleep(std::clamp(end - now, kWaitSlice / 10, kWaitSlice));
    }
}

void Playback::send(std::uint32_t word) const {
    if (output) {
        output->shortMessage(word);
    }
}

std::uint32_t NoteOnWord(int note, int velocity) {
    return kNoteOnStatus + 256 * DataByte(note) + 65536 * DataByte(velocity);
}

std::uint32_t ProgramChangeWord(int program) {
    return kProgramChangeStatus + 256 * DataByte(program);
}

int CascadeStep(int cascade) {
    const int inRange = chordCascadeRange.clamp(cascade);
    // Rounds the clamped cascade to the nearest multiple of 4, with halves going up: 6 gives
    // (6+2)/4*4 = 8, 5 gives 4, and 150 is clamped to 100 first.
    return (inRange + kCascadeStepSize / 2) / kCascadeStepSize * kCascadeStepSize;
}

void SilenceNotes(const Playback& playback) {
    for (int pass = 0; pass < 2; ++pass) {
        for (int note = 0; note < kSilencedNoteCount; ++note) {
            playback.send(NoteOnWord(note, 0));
        }
    }
}

void PlayChordNotes(const Playback& playback, const Settings& settings, const ChordNotes& notes) {
    StrikeStrings(playback, notes, settings.clampedPublicPatch(),
                  CascadeStep(settings.ChordCascade));
}

void PlayChordWithPatch(const Playback& playback, const ChordNotes& notes, int cascade) {
    SilenceNotes(playback);
    StrikeStrings(playback, notes, kJazzGuitarPatch, CascadeStep(cascade));
}

void PlayShownChord(const Playback& playback, const Settings& settings, const ChordState& chord,
                    int delay) {
    const Fingering* shown = ShownFingering(chord);
    // With no shown fingering the notes are empty, so the delay, the silencing and the program
    // change still happen but nothing sounds.
    const ChordNotes notes = shown ? shown->soundingNotes(chord.Strings) : ChordNotes{};
    playback.wait(publicDelayRange.clamp(delay));
    PlayChordNotes(playback, settings, notes);
}

void CloseMidiOutput(const Playback& playback) {
    // Program 0 is selected before closing, and with no output the send is dropped and close is
    // skipped.
    playback.send(ProgramChangeWord(0));
    if (playback.output) {
        playback.output->close();
    }
}

} // namespace fbs
