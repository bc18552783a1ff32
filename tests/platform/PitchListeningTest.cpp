#include "platform/PitchListening.h"

#include "core/hearing/FrequencyPeaks.h"
#include "core/sound/AudioCapture.h"
#include "platform/StrumListening.h"
#include "tests/support/RenderedStrums.h"
#include "tests/support/SoundFonts.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

// One string plucked and rendered by the program's own synthesiser, followed as a microphone
// hands it over: a slice every 50 ms.

namespace fbs::test {
namespace {

constexpr auto kRate = static_cast<int>(AudioCapture::kSampleRate);
constexpr std::size_t kSlice = kRate / 20;

// Every steady pitch the follower gives for a recording, in hertz.
std::vector<double> follow(const std::vector<float>& recording) {
    PitchFollower follower(AudioCapture::kSampleRate);
    std::vector<double> pitches;
    for (std::size_t from = 0; from < recording.size(); from += kSlice) {
        const auto begin = recording.begin() + static_cast<std::ptrdiff_t>(from);
        const std::vector<float> slice(
            begin, begin + static_cast<std::ptrdiff_t>(std::min(kSlice, recording.size() - from)));
        if (const std::optional<double> hz = follower.listen(slice))
            pitches.push_back(*hz);
    }
    return pitches;
}

// The synthesiser's own samples sound a few cents away from the bend asked of them (the low E
// bent 30 cents flat rings 27 cents flat), so the follower is held to the pitch the program's
// spectrum measures in the same ring, and that pitch to the bend.
TEST(PitchFollower, ReadsAPluckedStringWithinACentOfItsRing) {
    FBS_REQUIRE_SOUNDFONT();
    const struct {
        std::size_t column; // string 6 first
        int note;
        double cents;
    } cases[] = {{0, 40, -30}, {1, 45, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        const std::vector<float> pluck = RenderPluck(c.column, c.note, c.cents, kRate);
        // The second half rings on steadily, past the attack of the synthesiser's sample.
        const Recording ring{
            {pluck.begin() + static_cast<std::ptrdiff_t>(pluck.size() / 2), pluck.end()},
            AudioCapture::kSampleRate};
        const std::optional<SpectralPeak> partial =
            PeakNear(SpectrumOf(ring, {0, ring.samples.size()}),
                     NoteHz(c.note) * std::pow(2.0, c.cents / 1200), 50);
        ASSERT_TRUE(partial);
        const double rings = CentsBetween(partial->hz, NoteHz(c.note));
        EXPECT_NEAR(rings, c.cents, 3) << "the synthesiser bends the string as asked";

        const std::vector<double> pitches = follow(ring.samples);
        ASSERT_GT(pitches.size(), 10U) << "the string is followed while it rings";
        for (double hz : pitches)
            EXPECT_NEAR(CentsBetween(hz, NoteHz(c.note)), rings, 1.5);
        EXPECT_FALSE(follow(pluck).empty()) << "the pluck's attack does not hide the string";
    }
}

TEST(PitchFollower, SilenceAndChordsReadNothing) {
    FBS_REQUIRE_SOUNDFONT();
    EXPECT_TRUE(follow(std::vector<float>(kRate)).empty());
    EXPECT_TRUE(follow({}).empty());
    for (const std::array<int, 6>& shape :
         {std::array<int, 6>{-1, 3, 2, 0, 1, 0}, std::array<int, 6>{0, 2, 2, 1, 0, 0},
          std::array<int, 6>{3, 2, 0, 0, 0, 3}, std::array<int, 6>{-1, 0, 2, 2, 1, 0}})
        EXPECT_TRUE(follow(RenderStrum(NotesOfShape(shape), kRate)).empty()) << shape[1];
}

} // namespace
} // namespace fbs::test
