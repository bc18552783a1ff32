/*
 * Builds a fingerboard's caption labels and switches them with the strings shown. Create makes
 * each one hidden: the capo bar inside the board at its top, and the capo label and one open-note
 * label per column in the window, placed from the board's corner. Show and Hide then work only on
 * those labels.
 */
#include "ui/widgets/StringsCaptions.h"

#include "render/Fingerboard.h"
#include "ui/widgets/TwipsRect.h"
#include "ui/widgets/WidgetColors.h"

#include <QLabel>

namespace fbs {

namespace {

constexpr int CapoBarHeight = 150;
// Negative offsets put the capo label left of and just above the board: with the board at left
// 2000 it spans 1115 to 1955, ending 45 twips short of the board.
constexpr int CapoLabelLeft = -885; // from the board's left edge
constexpr int CapoLabelTop = -45;
constexpr int CapoLabelWidth = 840;
constexpr int CapoLabelHeight = 255;
constexpr int OpenNoteLeft = 15; // from a column's left edge
// Open notes sit 45 twips below the bottom of the degree strip.
constexpr int OpenNoteTop = fingerboard::StripTop + fingerboard::StripHeight + 45;
constexpr int OpenNoteSize = 240;

const QColor CapoRubber(48, 48, 48);

// Mouse tracking lets the pointer's moves over a caption reach the window beneath it.
QLabel* caption(QWidget& parent, int left, int top, int width, int height) {
    auto* label = new QLabel(&parent);
    label->setGeometry(twipsRect(left, top, width, height));
    label->setMouseTracking(true);
    label->hide();
    return label;
}

} // namespace

StringsCaptions CreateStringsCaptions(QWidget& window, QWidget& board, int left, int top) {
    StringsCaptions captions;
    captions.capoBar = caption(board, 0, 0, fingerboard::Width, CapoBarHeight);
    setColors(captions.capoBar, CapoRubber, Qt::white);
    captions.capoLabel =
        caption(window, left + CapoLabelLeft, top + CapoLabelTop, CapoLabelWidth, CapoLabelHeight);
    captions.capoLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (std::size_t column = 0; column < kStringCount; ++column) {
        // Columns step by StringPitch: column 2 starts at left + 15 + 2 × StringPitch.
        QLabel* note = caption(
            window, left + OpenNoteLeft + fingerboard::StringPitch * static_cast<int>(column),
            top + OpenNoteTop, OpenNoteSize, OpenNoteSize);
        note->setAlignment(Qt::AlignCenter);
        captions.openNotes[column] = note;
    }
    return captions;
}

void ShowStringsCaptions(const StringsCaptions& captions, const TuningAndCapo& strings,
                         const std::array<int, kStringCount>& stringOfColumn, int baseFret) {
    captions.capoLabel->setText(QStringLiteral("Capo %1").arg(strings.capo));
    captions.capoLabel->setVisible(strings.capo > 0);
    // The bar needs both a capo and a board starting at fret 1; a board shown higher up the neck
    // gets only the label.
    captions.capoBar->setVisible(strings.capo > 0 && baseFret == 1);
    const bool retuned = !strings.tuning.isStandard();
    for (std::size_t column = 0; column < kStringCount; ++column) {
        // Each column's entry picks the string whose note name it shows, so it must index
        // noteNames within range.
        const auto string = static_cast<std::size_t>(stringOfColumn[column]);
        captions.openNotes[column]->setText(
            QString::fromStdString(strings.tuning.noteNames()[string]));
        // Standard tuning hides every open note, though their text still changes.
        captions.openNotes[column]->setVisible(retuned);
    }
}

void HideStringsCaptions(const StringsCaptions& captions) {
    for (QLabel* note : captions.openNotes)
        note->hide();
    captions.capoBar->hide();
    captions.capoLabel->hide();
}

} // namespace fbs
