// The Name a Chord window, driven as a user drives it: clicks on the board and above the nut,
// keys on the board, and its buttons; read from its list, captions and degree pictures, the
// recorded MIDI words and what it asks of the viewer and the chord list.

#include "ui/windows/ChordNamerWindow.h"

#include "core/fingering/FretsText.h"
#include "core/fingering/ShapeText.h"
#include "core/sound/Playback.h"
#include "render/Fingerboard.h"
#include "render/Twips.h"
#include "tests/ui/ProgramFixture.h"
#include "tests/ui/ViewerFixture.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/Zoom.h"
#include "ui/windows/ChordList.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <filesystem>

namespace fbs::test {
namespace {

using fingerings::Frets;
using fingerings::kMuted;

class Namer : public ViewerFixture {
protected:
    void open(const TuningAndCapo& strings = {}) {
        namer = std::make_unique<ChordNamerWindow>(context, strings);
        namer->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(namer.get()));
    }

    // A click on the board in a column (0-5 from the left) at a row (0-4 from its first fret).
    void clickBoard(int column, int row) {
        const Zoom zoom = ZoomOf(*namer);
        const QPoint middle(
            zoom.fromTwips(fingerboard::spotLeft(column) + fingerboard::SpotSize / 2),
            zoom.fromTwips(fingerboard::spotTop(row) + fingerboard::SpotSize / 2));
        QTest::mouseClick(namer->board, Qt::LeftButton, {}, middle);
    }

    void clickAboveTheNut(int column) {
        QTest::mouseClick(namer->stringMarkLabels[static_cast<std::size_t>(column)],
                          Qt::LeftButton);
    }

    void type(const char* keys) { QTest::keyClicks(namer->board, QString::fromLatin1(keys)); }

    QString firstName() const {
        return namer->namesList->count() > 0 ? namer->namesList->item(0)->text() : QString();
    }

    QStringList names() const {
        QStringList symbols;
        for (int row = 0; row < namer->namesList->count(); ++row)
            symbols.append(namer->namesList->item(row)->text().section(QLatin1Char(' '), 0, 0));
        return symbols;
    }

    // The degrees the strip under the board shows, column by column, as the labels the
    // pictures draw ("R", "b3"; "" under a silent string).
    QStringList stripDegrees() const {
        QStringList degrees;
        for (const QLabel* picture : namer->degreePictures) {
            QString shown = QStringLiteral("?");
            for (int code = kFirstIntervalCode; code <= kLastIntervalCode; ++code) {
                if (picture->pixmap().toImage() == context.pictures.intervalPicture(code))
                    shown = QString::fromLatin1(DegreeLabel(code).data(), 3).trimmed();
            }
            degrees.append(shown);
        }
        return degrees;
    }

    QString marks() const {
        QString text;
        for (const QLabel* mark : namer->stringMarkLabels)
            text += mark->text().isEmpty() ? QStringLiteral("?") : mark->text();
        return text;
    }

    std::vector<std::uint32_t> notesOn() const {
        std::vector<std::uint32_t> words;
        for (std::uint32_t word : midi->words()) {
            if ((word & 0xF0) == 0x90 && (word >> 16) != 0)
                words.push_back(word);
        }
        return words;
    }

    std::unique_ptr<ChordNamerWindow> namer;
};

TEST_F(Namer, ClicksOnTheBoardAndAboveTheNutFretAShapeAndNameItAtOnce) {
    open();
    EXPECT_EQ(namer->windowTitle(), QStringLiteral("Name a Chord"));
    EXPECT_EQ(namer->namesList->count(), 0);
    EXPECT_FALSE(namer->playButton->isEnabled());

    clickBoard(1, 2); // string 5, fret 3
    clickBoard(2, 1);
    clickAboveTheNut(3);
    clickBoard(4, 0);
    clickAboveTheNut(5);
    EXPECT_EQ(namer->frets(), (Frets{kMuted, 3, 2, 0, 1, 0}));
    EXPECT_EQ(marks(), QStringLiteral("x  o o"));
    EXPECT_TRUE(namer->spotLabels[2][1]->isVisible());
    EXPECT_FALSE(namer->spotLabels[0][1]->isVisible());
    EXPECT_EQ(names(), QStringList{QStringLiteral("C")});
    EXPECT_EQ(firstName(), QStringLiteral("C         C major\n"
                                          "  Root Position     x  R  3  5  R  3"));
    EXPECT_EQ(namer->nameLabel->text(), QStringLiteral(" C major "));
    EXPECT_EQ(namer->inversionLabel->text(), QStringLiteral("Root Position"));
    EXPECT_EQ(stripDegrees(), (QStringList{"", "R", "3", "5", "R", "3"}));
    EXPECT_EQ(namer->board->accessibleName(),
              QStringLiteral("Fingerboard, strings 6 to 1: x 3 2 0 1 0; C"));
    EXPECT_TRUE(namer->playButton->isEnabled());

    // The same place again clears the string: E G C E over E is C in first inversion.
    clickBoard(1, 2);
    EXPECT_EQ(namer->frets(), (Frets{kMuted, kMuted, 2, 0, 1, 0}));
    EXPECT_EQ(names(), QStringList{QStringLiteral("C/E")});
    EXPECT_EQ(namer->inversionLabel->text(), QStringLiteral("1st Inversion"));
    EXPECT_EQ(stripDegrees(), (QStringList{"", "", "3", "5", "R", "3"}));

    // Above the nut an open string goes unplayed, and back.
    clickAboveTheNut(3);
    EXPECT_EQ(names(), QStringList{QStringLiteral("C(no5)/E")});
    EXPECT_EQ(namer->nameLabel->text(), QStringLiteral(" C major (no 5th) "));
    clickAboveTheNut(3);
    EXPECT_EQ(names(), QStringList{QStringLiteral("C/E")});

    namer->clearButton->click();
    EXPECT_EQ(namer->frets(), (Frets{kMuted, kMuted, kMuted, kMuted, kMuted, kMuted}));
    EXPECT_EQ(namer->namesList->count(), 0);
    EXPECT_EQ(stripDegrees(), (QStringList{"", "", "", "", "", ""}));
}

TEST_F(Namer, AtEverySizeAClickFretsTheSpotUnderThePointer) {
    for (const int size : kSizeChoices) {
        SCOPED_TRACE(size);
        context.settings.Size = size;
        open();
        EXPECT_EQ(namer->width(), ZoomOf(*namer).fromTwips(7455));
        clickBoard(1, 2);
        clickBoard(2, 1);
        clickBoard(4, 0);
        clickBoard(5, 4);
        EXPECT_EQ(namer->frets(), (Frets{kMuted, 3, 2, kMuted, 1, 5}));
    }
}

TEST_F(Namer, EveryNameIsListedBestFirstAndTheChosenOneShowsItsDegrees) {
    open();
    type("x02010");
    EXPECT_EQ(names(), (QStringList{"Am7", "C6/A"}));
    EXPECT_EQ(stripDegrees(), (QStringList{"", "R", "5", "b7", "b3", "5"}));
    namer->namesList->setCurrentRow(1);
    EXPECT_EQ(namer->nameLabel->text(), QStringLiteral(" C major 6 "));
    EXPECT_EQ(namer->inversionLabel->text(), QStringLiteral("3rd Inversion"));
    EXPECT_EQ(stripDegrees(), (QStringList{"", "6", "3", "5", "R", "3"}));
}

TEST_F(Namer, KeysFretTheSelectedStringAndMoveAlongTheBoard) {
    open();
    ASSERT_EQ(QApplication::focusWidget(), namer->board);
    // A typed fret moves on to the next string toward string 1.
    type("x32010");
    EXPECT_EQ(namer->frets(), (Frets{kMuted, 3, 2, 0, 1, 0}));
    EXPECT_EQ(namer->selectedString(), 5);

    QTest::keyClick(namer->board, Qt::Key_Left);
    QTest::keyClick(namer->board, Qt::Key_Left);
    EXPECT_EQ(namer->selectedString(), 3);
    QTest::keyClick(namer->board, Qt::Key_Down); // the open G up a fret: C E G# C E
    EXPECT_EQ(namer->frets()[3], 1);
    EXPECT_EQ(names().value(0), QStringLiteral("Caug"));
    QTest::keyClick(namer->board, Qt::Key_Up);
    QTest::keyClick(namer->board, Qt::Key_Up); // past the nut: not played
    QTest::keyClick(namer->board, Qt::Key_Up);
    EXPECT_EQ(namer->frets()[3], kMuted);
    EXPECT_EQ(names().value(0), QStringLiteral("C(no5)"));
    QTest::keyClick(namer->board, Qt::Key_Delete);
    EXPECT_EQ(namer->frets()[3], kMuted);

    // A fret past the board's five moves the board up the neck; strings fretted below it show
    // their fret above the nut.
    for (int i = 0; i < kStringCount; ++i)
        QTest::keyClick(namer->board, Qt::Key_Left);
    EXPECT_EQ(namer->selectedString(), 0);
    type("8");
    EXPECT_EQ(namer->baseFret(), 4);
    EXPECT_EQ(namer->positionBox->value(), 4);
    EXPECT_TRUE(namer->positionLabel->isVisible());
    EXPECT_EQ(namer->positionLabel->text(), QStringLiteral("IV"));
    EXPECT_EQ(marks(), QStringLiteral(" 32x1o"));
    EXPECT_TRUE(namer->spotLabels[4][0]->isVisible());
    QTest::keyClick(namer->board, Qt::Key_PageUp);
    EXPECT_EQ(namer->baseFret(), 3);
    EXPECT_TRUE(namer->spotLabels[0][1]->isVisible()); // fret 3 is on the board again
}

TEST_F(Namer, LeftHandedTheBoardIsMirrored) {
    context.settings.Fingering = 1;
    open();
    clickBoard(0, 0); // the leftmost column is string 1
    clickBoard(1, 0);
    clickBoard(2, 1);
    clickAboveTheNut(5); // and the rightmost string 6
    EXPECT_EQ(namer->frets(), (Frets{0, kMuted, kMuted, 2, 1, 1}));
    EXPECT_EQ(names().value(0), QStringLiteral("Fmaj7/E"));
    EXPECT_EQ(stripDegrees(), (QStringList{"R", "5", "3", "", "", "7"}));
    EXPECT_EQ(marks(), QStringLiteral("   xxo"));
    QTest::keyClick(namer->board, Qt::Key_Left); // from string 6 toward string 1
    EXPECT_EQ(namer->selectedString(), 1);
}

TEST_F(Namer, PlaySoundsTheShapeWithThePatchAndCascadeAsSetOnTheStringsGiven) {
    context.settings.PublicPatch = 25;
    context.settings.ChordCascade = 8;
    open({Tuning::Standard(), 2});
    EXPECT_EQ(namer->stringsLabel->text(), QStringLiteral("Capo 2"));
    type("x32010");
    EXPECT_EQ(names().value(0), QStringLiteral("D"));
    midi->sent.clear();
    namer->playButton->click();
    // D3 F#3 A3 D4 F#4, low string first, on the chord patch.
    EXPECT_EQ(notesOn(), (std::vector<std::uint32_t>{NoteOnWord(50, 127), NoteOnWord(54, 127),
                                                     NoteOnWord(57, 127), NoteOnWord(62, 127),
                                                     NoteOnWord(66, 127)}));
    const std::vector<std::uint32_t> words = midi->words();
    EXPECT_NE(std::find(words.begin(), words.end(), ProgramChangeWord(25)), words.end());
    std::vector<double> times;
    for (const SentWord& sent : midi->sent) {
        if ((sent.word & 0xF0) == 0x90 && (sent.word >> 16) != 0)
            times.push_back(sent.time);
    }
    ASSERT_EQ(times.size(), 5U);
    EXPECT_NEAR(times[1] - times[0], 0.08, 1e-6);

    midi->sent.clear();
    QTest::keyClick(namer->board, Qt::Key_Space);
    EXPECT_EQ(notesOn().size(), 5U);
}

TEST_F(Namer, ShowInViewerMakesTheBestNameTheViewersChordAtTheAlternativeOfTheShape) {
    open();
    QObject::connect(namer.get(), &ChordNamerWindow::showChordRequested, viewer.get(),
                     &ChordViewer::ShowChord);
    type("x35553"); // the A-form barre of C, one of the library's alternatives
    ASSERT_EQ(names().value(0), QStringLiteral("C"));
    ASSERT_TRUE(namer->showInViewerButton->isEnabled());
    namer->showInViewerButton->click();
    EXPECT_EQ(namer->result(), QDialog::Accepted);
    EXPECT_EQ(viewer->nameLabel->text(), QStringLiteral(" C major "));
    ASSERT_NE(ShownFingering(context.chord), nullptr);
    EXPECT_EQ(fingerings::FretsOfShape(*ShownFingering(context.chord)),
              (Frets{kMuted, 3, 5, 5, 5, 3}));
    EXPECT_GT(context.chord.CurrentAlternative, 1);

    // A shape none of the chord's alternatives holds shows its first; the name's spelling goes
    // with it.
    open();
    QObject::connect(namer.get(), &ChordNamerWindow::showChordRequested, viewer.get(),
                     &ChordViewer::ShowChord);
    type("4x654x");
    ASSERT_EQ(names().value(0), QStringLiteral("Ab"));
    namer->showInViewerButton->click();
    EXPECT_EQ(viewer->nameLabel->text(), QStringLiteral(" Ab major "));
    EXPECT_EQ(context.chord.CurrentAlternative, 1);
}

TEST_F(Namer, NamesBeyondTheSevenFormulasGoToTheViewerOnceMoreChordTypesIsChosen) {
    open();
    type("x32030");
    ASSERT_EQ(names().value(0), QStringLiteral("Cadd9"));
    EXPECT_FALSE(namer->showInViewerButton->isEnabled());
    EXPECT_FALSE(namer->addToListButton->isEnabled());

    context.settings.MoreChordTypes = 1;
    open();
    QObject::connect(namer.get(), &ChordNamerWindow::showChordRequested, viewer.get(),
                     &ChordViewer::ShowChord);
    type("85555x");
    ASSERT_EQ(names().value(0), QStringLiteral("Cadd9"));
    ASSERT_TRUE(namer->showInViewerButton->isEnabled());
    namer->showInViewerButton->click();
    EXPECT_EQ(viewer->nameLabel->text(), QStringLiteral(" C added 9 "));
    ASSERT_NE(ShownFingering(context.chord), nullptr);
    EXPECT_EQ(fingerings::FretsOfShape(*ShownFingering(context.chord)),
              (Frets{8, 5, 5, 5, 5, kMuted}));
}

// The board shows the strings it is tuned and capoed for as the viewer does, and the viewer
// takes a name on those strings.
TEST_F(Namer, OtherStringsShowOnTheBoardAndGoWithTheNameToTheViewer) {
    open({*ReadTuning("dadgad"), 2});
    QObject::connect(namer.get(), &ChordNamerWindow::showChordRequested, viewer.get(),
                     &ChordViewer::ShowChord);
    EXPECT_EQ(namer->stringsLabel->text(), QStringLiteral("DADGAD, capo 2"));
    QStringList openNotes;
    for (const QLabel* note : namer->stringsCaptions.openNotes) {
        EXPECT_TRUE(note->isVisible());
        openNotes.append(note->text());
    }
    EXPECT_EQ(openNotes, (QStringList{"D", "A", "D", "G", "A", "D"}));
    EXPECT_TRUE(namer->stringsCaptions.capoBar->isVisible());
    EXPECT_EQ(namer->stringsCaptions.capoLabel->text(), QStringLiteral("Capo 2"));

    type("000000"); // D A D G A D two frets up: Esus4
    ASSERT_EQ(names().value(0), QStringLiteral("Esus4"));
    namer->showInViewerButton->click();
    EXPECT_EQ(context.chord.Strings, (TuningAndCapo{*ReadTuning("dadgad"), 2}));
    EXPECT_EQ(viewer->nameLabel->text(), QStringLiteral(" E suspended 4 "));
    ASSERT_NE(ShownFingering(context.chord), nullptr);
    EXPECT_EQ(fingerings::FretsOfShape(*ShownFingering(context.chord)), (Frets{0, 0, 0, 0, 0, 0}));

    // The capo's bar stands at the nut: a board up the neck has none.
    open({Tuning::Standard(), 2});
    EXPECT_FALSE(namer->stringsCaptions.openNotes[0]->isVisible());
    QTest::keyClick(namer->board, Qt::Key_PageDown);
    EXPECT_FALSE(namer->stringsCaptions.capoBar->isVisible());
    EXPECT_TRUE(namer->stringsCaptions.capoLabel->isVisible());
}

TEST_F(Namer, AddToListAddsTheChordAtTheAlternativeOfTheShape) {
    open();
    ChordList list(context);
    QObject::connect(namer.get(), &ChordNamerWindow::addChordRequested, &list,
                     &ChordList::AddEntry);
    type("x02210");
    namer->addToListButton->click();
    namer->clearButton->click();
    type("x35553");
    QTest::keyClick(namer->board, Qt::Key_Insert);
    ASSERT_EQ(list.chordNames->count(), 2);
    EXPECT_EQ(list.chordNames->item(0)->text(), QStringLiteral("A m (1)"));
    EXPECT_EQ(list.chordNames->item(1)->text(), QStringLiteral("C  (2)"));
    EXPECT_TRUE(namer->isVisible()); // adding leaves the window open for the next shape
}

TEST_F(Namer, TheEnharmonicSwapWritesTheOtherName) {
    open();
    type("466544");
    EXPECT_EQ(names().value(0), QStringLiteral("Ab"));
    ASSERT_TRUE(namer->enharmonicButton->isEnabled());
    namer->enharmonicButton->click();
    EXPECT_EQ(names().value(0), QStringLiteral("G#"));
    EXPECT_EQ(namer->nameLabel->text(), QStringLiteral(" G# major "));
    for (int i = 0; i < kStringCount; ++i)
        QTest::keyClick(namer->board, Qt::Key_Left);
    type("x"); // a new shape keeps the chosen spelling
    EXPECT_EQ(names().value(0), QStringLiteral("G#/D#"));

    namer->clearButton->click();
    type("x32010");
    EXPECT_FALSE(namer->enharmonicButton->isEnabled());
}

// From the main window: Tools, Name a Chord... (Ctrl+M) opens the window over the disabled
// chord windows, on the tuning and capo chosen in Options; what it shows goes to the main
// window's viewer and list.
class NamerFromTheMenu : public ProgramFixture {
protected:
    NamerFromTheMenu() {
        writeSettings("Skip Opening Help Reminder=1\nCapo=2\n");
        for (const char* name : {"CHORDS.DAT", "Index.dat"}) {
            std::filesystem::copy_file(std::filesystem::path(FBS_LIBRARY_DIR) / name, folder / name,
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }
};

TEST_F(NamerFromTheMenu, ShowsAndAddsTheNamedChordInTheMainWindowsViewerAndList) {
    const auto window = start();
    ASSERT_NE(window, nullptr);
    QAction* item = MenuItem(*window, QStringLiteral("&Name a Chord..."));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
    bool chordWindowsEnabled = true;
    context.runModal = [&](QDialog& dialog) {
        auto& namer = dynamic_cast<ChordNamerWindow&>(dialog);
        namer.show();
        chordWindowsEnabled = window->viewer()->parentWidget()->isEnabled();
        QTest::keyClicks(namer.board, QStringLiteral("x02210"));
        namer.addToListButton->click();
        namer.showInViewerButton->click();
        return namer.result();
    };
    item->trigger();
    EXPECT_FALSE(chordWindowsEnabled);
    EXPECT_TRUE(window->viewer()->parentWidget()->isEnabled());
    // The A minor shape two frets up sounds B minor.
    EXPECT_EQ(window->viewer()->nameLabel->text(), QStringLiteral(" B minor "));
    ASSERT_EQ(window->chordList()->chordNames->count(), 1);
    EXPECT_EQ(window->chordList()->chordNames->item(0)->text(), QStringLiteral("B m (1)  Capo 2"));
    EXPECT_TRUE(context.document.changed);
}

} // namespace
} // namespace fbs::test
