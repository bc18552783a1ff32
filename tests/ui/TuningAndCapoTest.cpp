// Chords on other strings from end to end, for DADGAD and for the capo at the third fret: the
// viewer, the sound, the tuner, a document saved and opened again, and a printed chart.

#include "core/chart/ChartFile.h"
#include "render/Pages.h"
#include "tests/support/PrintFixtures.h"
#include "tests/ui/ViewerFixture.h"
#include "ui/windows/ChordList.h"
#include "ui/windows/ChordMenu.h"
#include "ui/windows/TunerWindow.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace fbs::test {
namespace {

constexpr int C = 4, D = 6;
constexpr int Major = 1, Sus4 = 7;

struct StringsCase {
    const char* tuning; // as the options keep it
    int capo;
    int root;
    int formula;
    // What the viewer shows of the first alternative.
    const char* name;
    const char* shape;              // under a capo, the shape the hand holds
    bool capoBar;                   // the bar across the top of the board
    std::vector<QString> openNotes; // under the columns, left to right; none in standard tuning
    const char* marks;
    // The notes the chord sounds, string 6 first (0 for a muted string).
    std::array<int, kStringCount> sounding;
    // The tuner's note for string 1 to 6.
    std::array<int, kStringCount> tunerNotes;
    const char* tunerReadOut; // of string 6
    const char* listLine;
    const char* printed; // under the diagram
};

const StringsCase strings[] = {
    // Dsus4 is the open strings of DADGAD.
    {"dadgad",
     0,
     D,
     Sus4,
     " D suspended 4 ",
     "",
     false,
     {"D", "A", "D", "G", "A", "D"},
     "oooooo",
     {38, 45, 50, 55, 57, 62},
     {62, 57, 55, 50, 45, 38},
     "D     73.4162 Hz",
     "D sus4 (1)  DADGAD",
     "DADGAD"},
    // C with the capo at 3 is held as an A.
    {"",
     3,
     C,
     Major,
     " C major ",
     "A shape",
     true,
     {},
     "xo123o",
     {0, 48, 55, 60, 64, 67},
     {64, 59, 55, 50, 45, 40},
     "E     82.4069 Hz",
     "C  (1)  Capo 3",
     "Capo 3"},
};

class TuningAndCapo : public ViewerFixture, public ::testing::WithParamInterface<StringsCase> {
protected:
    // Chooses the chord in the chord menu with the options' tuning and capo.
    void chooseInMenu(int root, int formula) {
        fbs::ChordMenu* menu = viewer->chordMenu();
        QTest::mouseClick(menu->rootLabels[static_cast<std::size_t>(root - 1)], Qt::LeftButton);
        QTest::mouseClick(menu->formulaLabels[static_cast<std::size_t>(formula - 1)],
                          Qt::LeftButton);
        menu->okButton->click();
    }

    std::vector<QString> openNotes() const {
        std::vector<QString> notes;
        for (const QLabel* note : viewer->openStringLabels) {
            if (note->isVisible())
                notes.push_back(note->text());
        }
        return notes;
    }

    // The notes struck since the last silencing, in the order they were struck.
    std::vector<int> struck() const {
        std::vector<int> notes;
        for (std::uint32_t word : midi->words()) {
            if ((word & 0xFF) == 0x90 && (word >> 16) == kNoteVelocity)
                notes.push_back(static_cast<int>((word >> 8) & 0x7F));
            else if ((word & 0xFF) == 0x90)
                notes.clear();
        }
        return notes;
    }

    void expectViewerShows(const StringsCase& c) {
        EXPECT_EQ(viewer->nameLabel->text(), QString::fromLatin1(c.name));
        EXPECT_EQ(viewer->shapeLabel->text(), QString::fromLatin1(c.shape));
        EXPECT_EQ(viewer->capoBar->isVisible(), c.capoBar);
        EXPECT_EQ(viewer->capoLabel->isVisible(), c.capo > 0);
        if (c.capo > 0) {
            EXPECT_EQ(viewer->capoLabel->text(), QStringLiteral("Capo %1").arg(c.capo));
        }
        EXPECT_EQ(openNotes(), c.openNotes);
        EXPECT_EQ(marks(), QString::fromLatin1(c.marks));
    }
};

TEST_P(TuningAndCapo, TheViewerShowsAndSoundsTheChordOnTheChosenStrings) {
    const StringsCase& c = GetParam();
    context.settings.Tuning = c.tuning;
    context.settings.Capo = c.capo;
    chooseInMenu(c.root, c.formula);
    expectViewerShows(c);

    viewer->clickButton(ChordViewer::Play);
    std::vector<int> expected;
    for (int note : c.sounding) {
        if (note > 0)
            expected.push_back(note);
    }
    EXPECT_EQ(struck(), expected);
}

TEST_P(TuningAndCapo, TheTunerPlaysTheOpenStringsOfTheTuning) {
    const StringsCase& c = GetParam();
    context.settings.Tuning = c.tuning;
    context.settings.Capo = c.capo;
    TunerWindow tuner(context);
    for (int string = 1; string <= kStringCount; ++string) {
        tuner.PlayTunerTone(string);
        EXPECT_EQ(struck(), std::vector<int>{c.tunerNotes[static_cast<std::size_t>(string - 1)]});
    }
    QTest::mouseClick(tuner.stringButtons[5], Qt::LeftButton);
    EXPECT_EQ(tuner.readOut->text(), QString::fromLatin1(c.tunerReadOut));
}

TEST_P(TuningAndCapo, ADocumentKeepsTheStringsAChordWasAddedWithAndPrintsThem) {
    const StringsCase& c = GetParam();
    context.settings.Tuning = c.tuning;
    context.settings.Capo = c.capo;
    chooseInMenu(c.root, c.formula);
    ChordList list(context);
    list.AddChordToList();
    EXPECT_EQ(list.chordNames->item(0)->text(), QString::fromLatin1(c.listLine));

    const std::optional<std::string> bytes = WriteChartDocument(list.chart().Entries());
    ASSERT_TRUE(bytes);
    const ChartRead read = ReadChartDocument(*bytes);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.entries, list.chart().Entries());

    // Opened again after the options went back to standard tuning without a capo, the chord
    // comes back on its own strings.
    context.settings.Tuning.clear();
    context.settings.Capo = 0;
    choose(1, Major);
    ChordList reopened(context);
    QObject::connect(&reopened, &ChordList::showChordRequested, viewer.get(),
                     &ChordViewer::ShowChord);
    reopened.LoadEntries(read.entries);
    reopened.chordNames->setCurrentRow(0);
    reopened.Display();
    expectViewerShows(c);

    PrintRecord record;
    RecordingPrinter printer(record);
    ASSERT_TRUE(PrintChordChart(printer, read.entries, {}));
    ASSERT_EQ(record.pages.size(), 1U);
    QStringList texts;
    for (const RecordingSurface::Call& call : record.pages[0].calls) {
        // Under the first diagram: its strings end 1815 twips below the nut at 1950.
        if (call.op == QLatin1String("Print") && call.y1 == 3795)
            texts << call.text;
    }
    EXPECT_EQ(texts, QStringList{QString::fromLatin1(c.printed)});
}

INSTANTIATE_TEST_SUITE_P(DadgadAndCapo3, TuningAndCapo, ::testing::ValuesIn(strings));

} // namespace
} // namespace fbs::test
