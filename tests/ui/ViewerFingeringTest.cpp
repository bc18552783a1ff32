// What the viewer shows of a fingering, read off the window the way a guitarist reads a chord
// diagram: each finger label is placed by the string line it sits on and the fret space it
// sits in, each mark and degree picture by the string line above or below it. The expected
// diagrams are written out by hand for both hands.

#include "core/fingering/Fingering.h"
#include "render/IntervalPictures.h"
#include "render/Twips.h"
#include "tests/support/RecordingSurface.h"
#include "tests/ui/ViewerFixture.h"
#include "ui/widgets/PictureBox.h"

#include <QLabel>
#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace fbs::test {
namespace {

using B = ChordViewer::Button;

struct FingeringCase {
    const char* name; // test name
    int root;         // 1 = A, counting semitones
    int formula;      // 1 major, 3 minor, 5 seven
    const char* frets;
    const char* rightHanded;
    const char* leftHanded;
};

// Each diagram: the position numeral ("-" when none is shown), the marks above the nut, the
// finger digit in each fret space of the board ("." for none), and the degree picture under
// each string ("-" for a blank one). Columns run from the left of the window: string 6 first
// right-handed, string 1 first left-handed.
const FingeringCase kCases[] = {
    {"CMajorOpen", 4, 1, "x 3 2 0 1 0",
     "position -\n"
     "marks    x  3  2  o  1  o\n"
     "row 1    .  .  .  .  1  .\n"
     "row 2    .  .  2  .  .  .\n"
     "row 3    .  3  .  .  .  .\n"
     "row 4    .  .  .  .  .  .\n"
     "row 5    .  .  .  .  .  .\n"
     "degrees  -  R  3  5  R  3\n",
     "position -\n"
     "marks    o  1  o  2  3  x\n"
     "row 1    .  1  .  .  .  .\n"
     "row 2    .  .  .  2  .  .\n"
     "row 3    .  .  .  .  3  .\n"
     "row 4    .  .  .  .  .  .\n"
     "row 5    .  .  .  .  .  .\n"
     "degrees  3  R  5  3  R  -\n"},
    {"EMajorOpen", 8, 1, "0 2 2 1 0 0",
     "position -\n"
     "marks    o  2  3  1  o  o\n"
     "row 1    .  .  .  1  .  .\n"
     "row 2    .  2  3  .  .  .\n"
     "row 3    .  .  .  .  .  .\n"
     "row 4    .  .  .  .  .  .\n"
     "row 5    .  .  .  .  .  .\n"
     "degrees  R  5  R  3  5  R\n",
     "position -\n"
     "marks    o  o  1  3  2  o\n"
     "row 1    .  .  1  .  .  .\n"
     "row 2    .  .  .  3  2  .\n"
     "row 3    .  .  .  .  .  .\n"
     "row 4    .  .  .  .  .  .\n"
     "row 5    .  .  .  .  .  .\n"
     "degrees  R  5  3  R  5  R\n"},
    // The index finger bars all six strings at the first fret.
    {"FMajorBarre", 9, 1, "1 3 3 2 1 1",
     "position -\n"
     "marks    1  3  4  2  1  1\n"
     "row 1    1  1  1  1  1  1\n"
     "row 2    .  .  .  2  .  .\n"
     "row 3    .  3  4  .  .  .\n"
     "row 4    .  .  .  .  .  .\n"
     "row 5    .  .  .  .  .  .\n"
     "degrees  R  5  R  3  5  R\n",
     "position -\n"
     "marks    1  1  2  4  3  1\n"
     "row 1    1  1  1  1  1  1\n"
     "row 2    .  .  2  .  .  .\n"
     "row 3    .  .  .  4  3  .\n"
     "row 4    .  .  .  .  .  .\n"
     "row 5    .  .  .  .  .  .\n"
     "degrees  R  5  3  R  5  R\n"},
    // The library draws this one from the nut: the barre lies in the second fret space and
    // no numeral is shown.
    {"BMinorBarreAtTheSecondFret", 3, 3, "x 2 4 4 3 2",
     "position -\n"
     "marks    x  1  3  4  2  1\n"
     "row 1    .  .  .  .  .  .\n"
     "row 2    .  1  1  1  1  1\n"
     "row 3    .  .  .  .  2  .\n"
     "row 4    .  .  3  4  .  .\n"
     "row 5    .  .  .  .  .  .\n"
     "degrees  -  R  5  R b3  5\n",
     "position -\n"
     "marks    1  2  4  3  1  x\n"
     "row 1    .  .  .  .  .  .\n"
     "row 2    1  1  1  1  1  .\n"
     "row 3    .  2  .  .  .  .\n"
     "row 4    .  .  4  3  .  .\n"
     "row 5    .  .  .  .  .  .\n"
     "degrees  5 b3  R  5  R  -\n"},
    // Up the neck: the first row is the eighth fret; strings 5 and 1 are muted.
    {"C7AtTheEighthFret", 4, 5, "8 x 8 9 8 x",
     "position VIII\n"
     "marks    1  x  2  4  3  x\n"
     "row 1    1  .  2  .  3  .\n"
     "row 2    .  .  .  4  .  .\n"
     "row 3    .  .  .  .  .  .\n"
     "row 4    .  .  .  .  .  .\n"
     "row 5    .  .  .  .  .  .\n"
     "degrees  R  - b7  3  5  -\n",
     "position VIII\n"
     "marks    x  3  4  2  x  1\n"
     "row 1    .  3  .  2  .  1\n"
     "row 2    .  .  4  .  .  .\n"
     "row 3    .  .  .  .  .  .\n"
     "row 4    .  .  .  .  .  .\n"
     "row 5    .  .  .  .  .  .\n"
     "degrees  -  5  3 b7  -  R\n"},
};

void PrintTo(const FingeringCase& chord, std::ostream* out) {
    *out << chord.name << " (" << chord.frets << ")";
}

// Frets of strings 6 to 1 as a player names them: "x" muted, "0" open; empty when no
// fingering is shown.
std::string fretsOf(const Fingering* shape) {
    std::string frets;
    for (int string = 0; shape && string < kStringCount; ++string) {
        if (!frets.empty())
            frets += ' ';
        const StringMark mark = shape->mark(string);
        if (mark == StringMark::Muted) {
            frets += 'x';
        } else if (mark == StringMark::Open) {
            frets += '0';
        } else {
            int highest = -1;
            for (int row = 0; row < kGridRows; ++row) {
                if (shape->fingerAt(row, string) != kNoFinger)
                    highest = row;
            }
            frets += std::to_string(shape->baseFret() + highest);
        }
    }
    return frets;
}

class ViewerFingering : public ViewerFixture, public ::testing::WithParamInterface<FingeringCase> {
protected:
    void setHand(int fingering) {
        context.settings.Fingering = fingering;
        viewer->MirrorViewer();
    }

    // Chooses the chord in the menu and steps up the neck to the alternative with `frets`.
    void find(const FingeringCase& chord) {
        choose(chord.root, chord.formula);
        while (fretsOf(ShownFingering(context.chord)) != chord.frets &&
               viewer->isButtonEnabled(B::UpTheNeck))
            viewer->clickButton(B::UpTheNeck);
        ASSERT_EQ(fretsOf(ShownFingering(context.chord)), chord.frets)
            << "the library has no such alternative of " << chord.name;
    }

    // The diagram as the window shows it, in the layout of the expected texts.
    std::string shown() {
        RecordingSurface drawing;
        viewer->board->setObserver(&drawing);
        viewer->DrawFingerboard();
        viewer->board->setObserver(nullptr);
        stringXs_.clear();
        fretYs_.clear();
        for (const auto& call : drawing.calls) {
            if (call.op != QLatin1String("Line"))
                continue;
            if (call.x1 == call.x2 && call.color == QColor(128, 128, 128))
                stringXs_.push_back(
                    viewer->board->mapTo(viewer.get(), QPoint(pixels(call.x1), 0)).x());
            else if (call.y1 == call.y2 && call.color == QColor(Qt::white))
                fretYs_.push_back(
                    viewer->board->mapTo(viewer.get(), QPoint(0, pixels(call.y1))).y());
        }
        std::sort(stringXs_.begin(), stringXs_.end());
        if (stringXs_.size() != 6)
            return "the board has " + std::to_string(stringXs_.size()) + " strings";

        std::string text = "position ";
        if (!viewer->positionLabel->isVisible()) {
            text += "-";
        } else {
            text += viewer->positionLabel->text().toStdString();
            if (const int row = rowOf(viewer->positionLabel); row != 1)
                text += " (beside row " + std::to_string(row) + ")";
        }
        text += "\n";

        std::vector<std::string> marks(6, "?");
        for (QLabel* mark : viewer->stringMarkLabels)
            place(marks, mark, mark->text().toStdString());
        text += line("marks", marks);

        std::vector<std::vector<std::string>> rows(5, std::vector<std::string>(6, "."));
        std::string strays;
        for (const auto& row : viewer->fingerLabels) {
            for (QLabel* finger : row) {
                if (!finger->isVisible())
                    continue;
                const int fret = rowOf(finger);
                const std::string digit = finger->text().toStdString();
                if (fret < 1 || fret > 5)
                    strays += " finger " + digit + " off the board in row " + std::to_string(fret);
                else
                    place(rows[static_cast<std::size_t>(fret - 1)], finger, digit);
            }
        }
        for (std::size_t r = 0; r < rows.size(); ++r)
            text += line("row " + std::to_string(r + 1), rows[r]);

        std::vector<std::string> degrees(6, "?");
        for (QLabel* degree : viewer->degreePictures)
            place(degrees, degree, degreeOf(*degree));
        text += line("degrees", degrees);
        return text + strays;
    }

private:
    int centreX(const QWidget* widget) const {
        return widget->mapTo(viewer.get(), widget->rect().center()).x();
    }

    // 1 for the space between the nut and the first fret line, and so on down the board.
    int rowOf(const QWidget* widget) const {
        const int y = widget->mapTo(viewer.get(), widget->rect().center()).y();
        if (y < viewer->board->y())
            return 0;
        return 1 + static_cast<int>(std::count_if(fretYs_.begin(), fretYs_.end(),
                                                  [&](int f) { return f <= y; }));
    }

    // Puts `text` in the column of the string line nearest the widget; a cell taken twice
    // shows both texts.
    void place(std::vector<std::string>& cells, const QWidget* widget, const std::string& text) {
        const int x = centreX(widget);
        std::size_t nearest = 0;
        for (std::size_t s = 1; s < stringXs_.size(); ++s) {
            if (std::abs(stringXs_[s] - x) < std::abs(stringXs_[nearest] - x))
                nearest = s;
        }
        std::string& cell = cells[nearest];
        cell = cell == "." || cell == "?" ? text : cell + "+" + text;
    }

    static std::string line(const std::string& title, const std::vector<std::string>& cells) {
        std::string text = title;
        text.resize(7, ' ');
        for (const std::string& cell : cells)
            text += std::string(cell.size() < 3 ? 3 - cell.size() : 0, ' ') + cell;
        return text + "\n";
    }

    // The degree a picture under a string names, found among every degree picture.
    static std::string degreeOf(const QLabel& label) {
        const QImage picture = label.pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        for (int code = kFirstIntervalCode; code <= kLastIntervalCode; ++code) {
            if (IntervalPicture(code).convertToFormat(QImage::Format_RGB32) == picture) {
                const QString name = QString::fromLatin1(DegreeLabel(code).data(), 3).trimmed();
                return name.isEmpty() ? "-" : name.toStdString();
            }
        }
        return "?";
    }

    std::vector<int> stringXs_;
    std::vector<int> fretYs_;
};

TEST_P(ViewerFingering, ShowsTheFingeringForEitherHand) {
    const FingeringCase& chord = GetParam();
    // Chosen right-handed, mirrored by the option, chosen again left-handed, mirrored back.
    const struct {
        int fingering;
        bool chooseAgain;
        const char* when;
    } steps[] = {
        {0, true, "chosen right-handed"},
        {1, false, "switched to left-handed"},
        {1, true, "chosen left-handed"},
        {0, false, "switched back to right-handed"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.when);
        if (context.settings.Fingering != step.fingering)
            setHand(step.fingering);
        if (step.chooseAgain) {
            ASSERT_NO_FATAL_FAILURE(find(chord));
        }
        EXPECT_EQ(shown(), step.fingering == 1 ? chord.leftHanded : chord.rightHanded);
    }
}

// What a new document leaves on the board: no numeral, no marks, no fingers, blank degrees.
const char* const kEmptyBoard = "position -\n"
                                "marks                    \n"
                                "row 1    .  .  .  .  .  .\n"
                                "row 2    .  .  .  .  .  .\n"
                                "row 3    .  .  .  .  .  .\n"
                                "row 4    .  .  .  .  .  .\n"
                                "row 5    .  .  .  .  .  .\n"
                                "degrees  -  -  -  -  -  -\n";

TEST_P(ViewerFingering, ClearingTakesTheFingeringOffTheBoardForEitherHand) {
    for (int fingering : {0, 1}) {
        SCOPED_TRACE(fingering == 1 ? "left-handed" : "right-handed");
        setHand(fingering);
        ASSERT_NO_FATAL_FAILURE(find(GetParam()));
        viewer->ClearViewer();
        EXPECT_EQ(shown(), kEmptyBoard);
        // Switching hands with no chord chosen draws nothing either.
        setHand(1 - fingering);
        EXPECT_EQ(shown(), kEmptyBoard);
    }
}

INSTANTIATE_TEST_SUITE_P(KnownChords, ViewerFingering, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FingeringCase>& test) {
                             return std::string(test.param.name);
                         });

} // namespace
} // namespace fbs::test
