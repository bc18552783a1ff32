/*
 * Tests a fixed-capacity ring of float samples. append keeps only the newest samples up to
 * capacity, and a null pointer appends that many zeros as silence. takeAll returns the kept
 * samples oldest first and leaves the ring empty, and clear discards everything. A ring of
 * capacity 0 keeps nothing.
 */
#include "core/sound/SampleRing.h"

#include <gtest/gtest.h>

namespace fbs {
namespace {

using Samples = std::vector<float>;

// Each case appends its slices to a ring of four (an empty slice stands for two samples of
// silence, which arrive as no samples at all) and takes what is kept.
TEST(SampleRing, KeepsTheNewestSamplesInOrder) {
    struct Case {
        const char* what;
        std::vector<Samples> slices;
        Samples kept;
    };
    const Case cases[] = {
        {"nothing", {}, {}},
        {"fewer than fit", {{1, 2}}, {1, 2}},
        {"exactly full", {{1, 2}, {3, 4}}, {1, 2, 3, 4}},
        {"the oldest give way", {{1, 2, 3}, {4, 5}}, {2, 3, 4, 5}},
        {"round the ring more than once", {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, {6, 7, 8, 9}},
        {"one slice larger than the ring", {{1, 2, 3, 4, 5, 6}}, {3, 4, 5, 6}},
        {"silence", {{1}, {}}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SampleRing ring(4);
        for (const Samples& slice : c.slices) {
            if (slice.empty())
                ring.append(nullptr, 2);
            else
                ring.append(slice.data(), slice.size());
        }
        EXPECT_EQ(ring.size(), c.kept.size());
        EXPECT_EQ(ring.takeAll(), c.kept);
        // A second takeAll returns nothing, because the first one emptied the ring.
        EXPECT_EQ(ring.takeAll(), Samples{});
    }
}

// After a take, the next take holds only samples appended since, even though the write position
// has moved part way round the ring. Two appends of three samples into a ring of four keep 8 to
// 11.
TEST(SampleRing, TakingStartsAfreshWhereverTheRingHadGot) {
    SampleRing ring(4);
    const Samples first{1, 2, 3, 4, 5};
    ring.append(first.data(), first.size());
    EXPECT_EQ(ring.takeAll(), (Samples{2, 3, 4, 5}));
    const Samples second{6, 7, 8, 9, 10, 11};
    ring.append(second.data(), 3);
    ring.append(second.data() + 3, 3);
    EXPECT_EQ(ring.takeAll(), (Samples{8, 9, 10, 11}));
    ring.append(second.data(), 2);
    ring.clear();
    EXPECT_EQ(ring.takeAll(), Samples{});

    // With capacity 0, every appended sample is dropped.
    SampleRing none(0);
    none.append(first.data(), first.size());
    EXPECT_EQ(none.takeAll(), Samples{});
}

} // namespace
} // namespace fbs
