/*
 * Tests ChordChart, the sorted list of chord entries a chart document holds: where Add places each
 * entry and what outcome it reports, the capacity limit, refusal of entries with no fingering,
 * Remove with the page count, and Load sorting the way Add does. Each test builds its own chart
 * from entries made by test helpers.
 */
#include "core/chart/ChordChart.h"

#include "core/chart/ChartFile.h"
#include "tests/support/ChordEntries.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace fbs {
namespace {

using test::EntryOf;
using Outcome = ChordChart::AddOutcome;

// Root, accidental and formula codes for the entry helpers; root 2 is written A# with the sharp
// flag and Bb with the flat one, as the names checked below show.
constexpr int A = 1, ASharpBb = 2, B = 3, C = 4;
constexpr int Flat = 0, Sharp = 1;
constexpr int Major = 1, Minor = 3, Seventh = 5;

std::vector<std::string> namesOf(const ChordChart& chart) {
    std::vector<std::string> names;
    for (int line = 0; line < chart.Count(); ++line)
        names.push_back(chart.Name(line));
    return names;
}

TEST(ChordChart, KeepsChordsInListOrderAndFindsTheLineAlreadyListingOne) {
    ChordChart chart;
    EXPECT_EQ(chart.Add(EntryOf(C, Flat, Major, 1)).line, 0);
    EXPECT_EQ(chart.Add(EntryOf(A, Flat, Minor, 2)).line, 0);
    EXPECT_EQ(chart.Add(EntryOf(ASharpBb, Flat, Seventh, 1)).line, 1);
    EXPECT_EQ(chart.Add(EntryOf(ASharpBb, Sharp, Seventh, 1)).line, 1);
    EXPECT_EQ(chart.Add(EntryOf(B, Flat, Major, 1)).line, 2);
    EXPECT_EQ(namesOf(chart),
              (std::vector<std::string>{"A m (2)", "A# 7 (1)", "B  (1)", "Bb 7 (1)", "C  (1)"}));

    // Same root as written, formula and alternative: listed, whatever the fingering.
    ChordState other = test::ShownChord(ASharpBb, Flat, Seventh, 1);
    other.Alternatives[0] = test::Typed(test::kBarreF);
    const ChordChart::AddResult again = chart.Add(BuildChordEntry(other));
    EXPECT_EQ(again.outcome, Outcome::AlreadyListed);
    EXPECT_EQ(again.line, 3);
    EXPECT_EQ(chart.Count(), 5);
}

TEST(ChordChart, TakesAtMost1129ChordsAndSaysWhenTheLastOneFits) {
    std::vector<std::string> entries = test::DistinctEntries(kMaxDocumentChords + 1);
    const std::string last = entries.back();
    const std::string secondLast = entries[kMaxDocumentChords - 1];
    // Keeps the first kMaxDocumentChords - 1 entries, so secondLast is not loaded and adding it
    // fills the last free place.
    entries.resize(kMaxDocumentChords - 1);
    ChordChart chart;
    chart.Load(entries);

    EXPECT_EQ(chart.Add(secondLast).outcome, Outcome::AddedNowFull);
    EXPECT_EQ(chart.Count(), kMaxDocumentChords);
    EXPECT_EQ(chart.Add(last).outcome, Outcome::Full);
    // A full list says so before looking for the chord.
    EXPECT_EQ(chart.Add(secondLast).outcome, Outcome::Full);
    EXPECT_EQ(chart.Count(), kMaxDocumentChords);
}

TEST(ChordChart, RefusesWhatTheFileCannotStore) {
    ChordChart chart;
    // No chord shown: the entry has no fingering.
    EXPECT_EQ(chart.Add(BuildChordEntry(ChordState{})).outcome, Outcome::NotStorable);
    EXPECT_EQ(chart.Count(), 0);
}

TEST(ChordChart, RemovesLinesAndCountsPages) {
    struct Case {
        int chords;
        int pages;
    };
    // A page holds 25 lines: 25 chords fit on one page, 26 need two, and an empty chart has no
    // pages.
    const Case cases[] = {{0, 0}, {1, 1}, {25, 1}, {26, 2}, {50, 2}, {51, 3}};
    for (const Case& c : cases) {
        ChordChart chart;
        // Loads one extra entry and then removes the last line (index c.chords), so Remove is
        // tested along with the count.
        chart.Load(test::DistinctEntries(c.chords + 1));
        chart.Remove(c.chords);
        EXPECT_EQ(chart.Count(), c.chords);
        EXPECT_EQ(chart.Pages(), c.pages) << c.chords;
    }
}

TEST(ChordChart, LoadSortsAsAddingWould) {
    const std::vector<std::string> entries = test::DistinctEntries(60);
    ChordChart loaded;
    loaded.Load(entries);
    ChordChart added;
    // Adds in reverse, so Add must place each entry itself, whatever order DistinctEntries returns
    // them in.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        added.Add(*it);
    EXPECT_EQ(loaded.Entries(), added.Entries());
    // Chord names never differ only in case, so list order is plain text order here.
    EXPECT_TRUE(std::is_sorted(loaded.Entries().begin(), loaded.Entries().end()));
}

} // namespace
} // namespace fbs
