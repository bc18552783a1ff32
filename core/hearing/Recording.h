#pragma once

// A recording as the ears take it: mono samples from -1 to 1 at their sample rate, whatever
// the file or the microphone gave. Before a strum is named, its level is judged, so that a
// clipped or barely audible recording is said to be one instead of being heard as a wrong chord.

#include <cstddef>
#include <vector>

namespace fbs {

struct Recording {
    std::vector<float> samples;
    double sampleRate = 0;
};

enum class InputLevel {
    Fine,
    Silent,   // nothing above the noise of a quiet room's silence
    TooQuiet, // something, but too faint to hear notes in
    Clipped,  // flattened at full scale: the recording was too loud
};

// How loud the samples from `first` for `count` samples are.
InputLevel LevelOf(const Recording& recording, std::size_t first, std::size_t count);

// What a user is told about a level that is not Fine; empty for Fine.
const char* LevelProblemText(InputLevel level);

// The onset (a sample index) of the strum that rings loudest just after it begins; the first
// sample when there are no onsets. `onsets` need not be sorted.
std::size_t StrongestStrum(const Recording& recording, const std::vector<std::size_t>& onsets);

// True when the sound just after `onset` rises well above what rang just before it, as a strum
// does over silence or over the last strum's ringing; a ringing chord's own flutter (a fading
// beat between its strings) found as an onset does not.
bool RisesAt(const Recording& recording, std::size_t onset);

// Onsets this close after a strum's are its own strings starting one after another.
inline constexpr double kStrumSeconds = 0.2;

// The samples of a strum that are heard: from just after its attack (the pick's noise) until
// the next onset, at most long enough to tell a string 20 cents out of tune.
struct StrumSpan {
    std::size_t first = 0;
    std::size_t count = 0;
};
StrumSpan HeardSpan(const Recording& recording, std::size_t onset,
                    const std::vector<std::size_t>& onsets);

} // namespace fbs
