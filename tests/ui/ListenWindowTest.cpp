// The Listen window, hearing strums the program's synthesiser renders as a microphone would
// hand them over: a slice every 50 ms. Read from its labels and level meter, and from what it
// asks of the capture.

#include "ui/windows/ListenWindow.h"

#include "core/sound/AudioCapture.h"
#include "render/Fingerboard.h"
#include "render/Twips.h"
#include "tests/support/PlayingCapture.h"
#include "tests/support/RenderedStrums.h"
#include "tests/support/ShapeFixtures.h"
#include "tests/support/SilentCapture.h"
#include "tests/support/SoundFonts.h"
#include "tests/ui/InputsListed.h"
#include "tests/ui/ViewerFixture.h"
#include "ui/shell/ProgramContext.h"
#include "ui/shell/ViewerLook.h"
#include "ui/widgets/CentsMeter.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/Zoom.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <future>
#include <gtest/gtest.h>

namespace fbs::test {
namespace {

std::vector<float> strum(const char* shape) {
    std::array<int, 6> frets{};
    for (std::size_t s = 0; s < frets.size(); ++s)
        frets[s] = shape[s] == 'x' ? -1 : shape[s] - '0';
    return RenderStrum(NotesOfShape(frets), static_cast<int>(AudioCapture::kSampleRate));
}

// Listens until the capture's recording has been heard; returns the loudest the meter showed.
int listenThrough(ListenWindow& window, const PlayingCapture& capture) {
    int loudest = 0;
    const std::size_t slices = capture.recording.size() / PlayingCapture::kSlice + 2;
    for (std::size_t k = 0; k < slices; ++k) {
        window.listenNow();
        loudest = std::max(loudest, window.levelMeter->value());
    }
    return loudest;
}

class Listening : public ::testing::Test {
protected:
    // The viewer shows open C.
    void showOpenC() {
        context.chord.Alternatives = {Typed(kOpenC)};
        context.chord.CurrentAlternative = 1;
    }

    QString verdicts(const ListenWindow& window) const {
        QStringList lines;
        for (const QLabel* label : window.stringLabels)
            lines << label->text();
        return lines.join(QLatin1Char('|'));
    }

    ProgramContext context;
    PlayingCapture capture;
};

TEST_F(Listening, NamesTheStrumAndChecksTheViewersChordStringByString) {
    FBS_REQUIRE_SOUNDFONT();
    showOpenC();
    const struct {
        const char* played;
        const char* verdicts;
        const char* advice;
    } cases[] = {
        {"x32010",
         "String 6: not played|String 5: ok|String 4: ok|String 3: ok|String 2: ok|String 1: ok",
         "All strings sound as the shape says"},
        {"x3x010",
         "String 6: not played|String 5: ok|String 4: missing|String 3: ok|String 2: ok|String "
         "1: ok",
         "String 4 did not ring: arch the finger on string 5 so it does not touch string 4"},
    };
    for (const auto& c : cases) {
        capture.recording = strum(c.played);
        ListenWindow window(context, capture);
        ASSERT_TRUE(InputsListed(window));
        EXPECT_TRUE(window.isListening());
        EXPECT_EQ(window.shapeLabel->text(),
                  QStringLiteral("Checking the viewer's chord, x,3,2,0,1,0"));
        const int loudest = listenThrough(window, capture);
        // String 4's E sounds on string 1 as well: the chord is still C.
        EXPECT_TRUE(window.chordLabel->text().startsWith(QStringLiteral("C  (")))
            << window.chordLabel->text().toStdString();
        EXPECT_EQ(verdicts(window), QLatin1String(c.verdicts));
        EXPECT_EQ(window.adviceLabel->text(), QLatin1String(c.advice));
        EXPECT_GT(loudest, 30) << "the meter shows the strum";
    }
}

// The window hears a strum as it comes in, and names it from less of its ringing than the
// command line hears of a recording: every chord of the rendered set must still come out right.
TEST_F(Listening, NamesEveryChordOfTheRenderedSetFirst) {
    FBS_REQUIRE_SOUNDFONT();
    const struct {
        const char* played;
        const char* name;
    } cases[] = {
        {"x32010", "C"},  {"x02010", "Am7"}, {"320003", "G"},   {"022100", "E"},  {"xx0232", "D"},
        {"x02210", "Am"}, {"133211", "F"},   {"x24442", "B"},   {"022000", "Em"}, {"x32310", "C7"},
        {"xx0212", "D7"}, {"244222", "F#m"}, {"032010", "C/E"},
    };
    for (const auto& c : cases) {
        capture.recording = strum(c.played);
        ListenWindow window(context, capture);
        ASSERT_TRUE(InputsListed(window));
        const QString waiting = window.chordLabel->text();
        // The first name shown: the rendered strings' long fade may later be heard anew.
        for (std::size_t k = 0; k * PlayingCapture::kSlice < AudioCapture::kSampleRate &&
                                (window.chordLabel->text() == waiting ||
                                 window.chordLabel->text() == QStringLiteral("\u2026"));
             ++k)
            window.listenNow();
        EXPECT_TRUE(window.chordLabel->text().startsWith(QString::fromLatin1(c.name) + "  ("))
            << c.played << ": " << window.chordLabel->text().toStdString();
    }
}

// C, then at 0.8 s the hand moves to F#m, damping C's strings, and F#m rings out. Each strum is
// named; the fade of F#m, whose strings beat against each other, is no strum of its own.
TEST_F(Listening, NamesEachStrumOfARowAndNothingInTheirFade) {
    FBS_REQUIRE_SOUNDFONT();
    const auto change = static_cast<std::size_t>(0.8 * AudioCapture::kSampleRate);
    const auto damping = static_cast<std::size_t>(0.02 * AudioCapture::kSampleRate);
    std::vector<float> row = strum("x32010");
    row.resize(change);
    for (std::size_t k = 0; k < damping; ++k)
        row[change - damping + k] *= static_cast<float>(damping - k) / damping;
    const std::vector<float> second = strum("244222");
    row.insert(row.end(), second.begin(), second.end());
    row.resize(row.size() + static_cast<std::size_t>(AudioCapture::kSampleRate));
    capture.recording = row;

    ListenWindow window(context, capture);

    ASSERT_TRUE(InputsListed(window));
    QStringList shown{window.chordLabel->text()};
    for (std::size_t k = 0; k < capture.recording.size() / PlayingCapture::kSlice; ++k) {
        window.listenNow();
        if (window.chordLabel->text() != shown.last())
            shown << window.chordLabel->text();
    }
    ASSERT_EQ(shown.size(), 5) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(shown[2].startsWith(QStringLiteral("C  ("))) << shown[2].toStdString();
    EXPECT_EQ(shown[3], QStringLiteral("\u2026"));
    EXPECT_TRUE(shown[4].startsWith(QStringLiteral("F#m  ("))) << shown[4].toStdString();
}

TEST_F(Listening, SaysAStrumWasHeardAtItsAttackAndNamesItOnceItHasRung) {
    FBS_REQUIRE_SOUNDFONT();
    capture.recording = strum("x32010");
    ListenWindow window(context, capture);
    ASSERT_TRUE(InputsListed(window));
    QStringList shown{window.chordLabel->text()};
    std::vector<std::size_t> heardAt; // the slice each new text came with
    for (std::size_t k = 0; k < capture.recording.size() / PlayingCapture::kSlice; ++k) {
        window.listenNow();
        if (window.chordLabel->text() != shown.last()) {
            shown << window.chordLabel->text();
            heardAt.push_back(k + 1);
        }
    }
    ASSERT_EQ(shown.size(), 3) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(shown[1], QStringLiteral("\u2026"));
    EXPECT_TRUE(shown[2].startsWith(QStringLiteral("C  (")));
    // The strum starts a quarter second in; its attack is heard within the next slice or two.
    EXPECT_LE(heardAt[0] * PlayingCapture::kSlice,
              (kStrumLeadIn + 0.1) * AudioCapture::kSampleRate);
}

TEST_F(Listening, ListensToTheChosenInputOnlyWhileOpen) {
    {
        ListenWindow window(context, capture);
        ASSERT_TRUE(InputsListed(window));
        EXPECT_EQ(window.sourceBox->currentText(), QStringLiteral("Built-in Microphone"));
        window.sourceBox->setCurrentIndex(1);
        EXPECT_TRUE(capture.running);
        EXPECT_EQ(window.shapeLabel->text(),
                  QStringLiteral("Show a chord in the viewer to check it"));
        window.done(QDialog::Accepted);
        EXPECT_FALSE(capture.running);
        EXPECT_FALSE(window.isListening());
    }
    EXPECT_EQ(capture.started, (std::vector<std::string>{"mic", "usb"}));
}

// A sound server that names its inputs only when the test lets it.
class SlowToAnswerCapture final : public SilentCapture {
public:
    void answer() { answer_.set_value(); }

    std::vector<CaptureSource> sources() override {
        answered_.wait();
        return {{"mic", "Built-in Microphone"}};
    }

private:
    std::promise<void> answer_;
    std::shared_future<void> answered_ = answer_.get_future().share();
};

TEST_F(Listening, OpensAtOnceAndListensWhenTheServerHasNamedItsInputs) {
    SlowToAnswerCapture slow;
    ListenWindow window(context, slow);
    EXPECT_EQ(window.sourceBox->count(), 0);
    EXPECT_EQ(window.statusLabel->text(), QStringLiteral("Looking for inputs\u2026"));
    EXPECT_FALSE(window.isListening());
    slow.answer();
    ASSERT_TRUE(InputsListed(window));
    EXPECT_TRUE(window.isListening());
    EXPECT_EQ(window.statusLabel->text(), QStringLiteral("Listening to Built-in Microphone"));
}

TEST_F(Listening, AWindowClosedBeforeTheInputsAreNamedNeverListens) {
    SlowToAnswerCapture slow;
    ListenWindow window(context, slow);
    window.done(QDialog::Rejected);
    slow.answer();
    ASSERT_TRUE(InputsListed(window));
    EXPECT_FALSE(window.isListening());
    EXPECT_FALSE(slow.listening());
}

TEST_F(Listening, AnInputThatGoesAwayStopsTheListeningAndSaysSo) {
    capture.lastsFor = 3;
    ListenWindow window(context, capture);
    ASSERT_TRUE(InputsListed(window));
    for (int k = 0; k < 5; ++k)
        window.listenNow();
    EXPECT_FALSE(window.isListening());
    EXPECT_EQ(window.levelMeter->value(), 0);
    EXPECT_EQ(window.statusLabel->text(),
              QStringLiteral("stopped listening: the input device has gone"));
}

// The tuning meter's bar grows from its centre mark towards the reading, green only while in
// tune, and shows nothing before a string is heard.
TEST(CentsMeter, DrawsTheReadingFromTheCentre) {
    CentsMeter meter(50, 5);
    meter.resize(201, 40);
    // Above the reading's text, which is written across the middle.
    const auto colourAt = [&](int cents) {
        return meter.grab().toImage().pixelColor(meter.positionOf(cents), 4);
    };
    const QColor blank = colourAt(-13);
    meter.setValue(-26);
    EXPECT_NE(colourAt(-13), blank) << "the bar reaches left from the centre when flat";
    EXPECT_EQ(colourAt(13), blank);
    const QColor outOfTune = colourAt(-13);
    meter.setValue(3);
    EXPECT_NE(colourAt(2), outOfTune) << "in tune shows in another colour";
    EXPECT_NE(colourAt(2), blank);
    EXPECT_EQ(colourAt(-13), blank);
    meter.reset();
    EXPECT_EQ(colourAt(2), blank) << "no reading, no bar";
}

// The viewer's board marked by the Listen window, the two wired as the program wires them.
class MarkingTheBoard : public ViewerFixture {
protected:
    QString marks() const {
        QStringList texts;
        for (const QLabel* mark : viewer->checkMarkLabels)
            texts << (mark->isVisible() ? mark->text() : QStringLiteral("-"));
        return texts.join(QLatin1Char(' '));
    }

    PlayingCapture capture;
};

TEST_F(MarkingTheBoard, MarksTheStringThatDidNotRingOnEitherHandAndAtAnySize) {
    FBS_REQUIRE_SOUNDFONT();
    capture.recording = strum("x3x010");
    const struct {
        bool leftHanded;
        int zoom;
        const char* marks; // by column from the left
    } cases[] = {
        {false, 100, "\u2713 \u2713 \u2717 \u2713 \u2713 \u2713"},
        {true, 100, "\u2713 \u2713 \u2713 \u2717 \u2713 \u2713"},
        {true, 150, "\u2713 \u2713 \u2713 \u2717 \u2713 \u2713"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.marks);
        context.settings.Fingering = c.leftHanded ? 1 : 0;
        viewer->ShowAtSize(Zoom(c.zoom));
        viewer->MirrorViewer();
        choose(4, 1); // open C, x32010
        ListenWindow window(context, capture);
        ASSERT_TRUE(InputsListed(window));
        ShowStringChecksInViewer(window, *viewer);
        listenThrough(window, capture);
        EXPECT_EQ(marks(), QString::fromUtf8(c.marks));
        for (int column = 0; column < kStringCount; ++column) {
            const QLabel* mark = viewer->checkMarkLabels[static_cast<std::size_t>(column)];
            const double line = viewer->board->x() + Zoom(c.zoom).factor() *
                                                         fingerboard::stringLine(column) /
                                                         TwipsPerPixel;
            EXPECT_NEAR(mark->x() + mark->width() / 2.0, line, 1)
                << "the mark stands on its string, column " << column;
        }
        EXPECT_TRUE(
            viewer->board->accessibleDescription().contains(QStringLiteral("string 4: missing")))
            << viewer->board->accessibleDescription().toStdString();
        window.done(QDialog::Accepted);
        EXPECT_EQ(marks(), QStringLiteral("- - - - - -"));
        EXPECT_EQ(viewer->board->accessibleDescription(), QString());
    }
}

TEST_F(MarkingTheBoard, TellsTheNoteHeardAndHowFarOutOfTuneUntilAnotherFingeringIsShown) {
    choose(4, 1);
    StringVerdicts verdicts{};
    verdicts[0].state = StringState::NotPlayed;
    verdicts[2] = {StringState::WrongNote, 56, 0};
    verdicts[4] = {StringState::OutOfTune, 0, -35};
    viewer->ShowStringChecks(verdicts);
    EXPECT_EQ(marks(), QString::fromUtf8("\u2713 \u2713 G#3 \u2713 -35 \u2713"));
    viewer->clickButton(ChordViewer::UpTheNeck);
    EXPECT_EQ(marks(), QStringLiteral("- - - - - -"));
}

} // namespace
} // namespace fbs::test
