/*
 * Implements the chord list window. A ChordChart holds the entries, and the QListWidget mirrors
 * its lines row for row. Adding, removing, resetting and loading change the chart first, then the
 * visible rows, the totals and the enabled state. Adds and removals also mark the document
 * changed. Display copies the selected entry into the shared chord state and signals the viewer.
 * LoadInto puts the window into the MDI area at the zoom from the settings and then places it in
 * the corner.
 */
#include "ui/windows/ChordList.h"

#include "platform/Program.h"
#include "render/Twips.h"
#include "ui/shell/ProgramContext.h"
#include "ui/widgets/AccessKey.h"
#include "ui/widgets/HelpContext.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/Screen.h"
#include "ui/widgets/WindowPlacement.h"
#include "ui/widgets/Zoom.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>

namespace fbs {

namespace {

// The sub-window's designed size in twips; ShowAtSize scales it by the zoom.
constexpr int WindowWidth = 1905;
constexpr int WindowHeight = 4800;
// On a 640-pixel screen the window goes into the corner, elsewhere it keeps a small margin.
constexpr int SmallScreenWidth = 9600;
constexpr int Margin = 120;
constexpr int DocIconSize = 16;

// Shown whenever Display or Remove finds no row selected.
const QString NoSelectionText = QStringLiteral("Select (click) a chord on the list...");

void showExclamation(const QString& text) {
    showMessage(text, MessageIcon::Warning, ProgramTitle);
}

} // namespace

ChordList::ChordList(ProgramContext& context, QWidget* parent)
    : QWidget(parent)
    , context_(context) {
    setWindowTitle(QStringLiteral("Chord List"));
    SetHelpContext(*this, 140);
    buildControls();
    // The chart starts empty, so the totals show zero and the list and buttons stay disabled until
    // an entry is added or loaded.
    UpdateTotals();
    enableControls(false);
}

void ChordList::buildControls() {
    chordNames = new QListWidget(this);
    chordNames->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    chordNames->setSelectionMode(QAbstractItemView::SingleSelection);
    // Double-clicking a row does what the Display button does.
    connect(chordNames, &QListWidget::itemDoubleClicked, this, &ChordList::Display);

    documentIcon = new QLabel(this);
    documentIcon->setPixmap(style()->standardIcon(QStyle::SP_FileIcon).pixmap(DocIconSize));
    auto* chordsCaption = new QLabel(QStringLiteral("Total Chords:"), this);
    auto* pagesCaption = new QLabel(QStringLiteral("Total Pages:"), this);
    totalChordsLabel = new QLabel(this);
    totalPagesLabel = new QLabel(this);
    for (QLabel* total : {totalChordsLabel, totalPagesLabel})
        total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    displayButton = new QPushButton(QStringLiteral("&Display"), this);
    removeButton = new QPushButton(QStringLiteral("&Remove"), this);
    connect(displayButton, &QPushButton::clicked, this, &ChordList::Display);
    connect(removeButton, &QPushButton::clicked, this, &ChordList::Remove);
    for (QPushButton* button : {displayButton, removeButton})
        EnableAccessKeyClick(button);

    // The layout keeps placing these controls, so SetZoom changes their fonts where they are set
    // on the control, but not their geometry.
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(chordNames, 0, 0, 1, 3);
    layout->addWidget(documentIcon, 1, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(chordsCaption, 1, 1);
    layout->addWidget(totalChordsLabel, 1, 2);
    layout->addWidget(pagesCaption, 2, 1);
    layout->addWidget(totalPagesLabel, 2, 2);
    layout->addWidget(displayButton, 3, 0, 1, 3);
    layout->addWidget(removeButton, 4, 0, 1, 3);
    // Only the list row stretches; the totals and buttons keep their height at the foot.
    layout->setRowStretch(0, 1);
}

QMdiSubWindow* ChordList::LoadInto(QMdiArea* area) {
    QMdiSubWindow* window = AddFixedSubWindow(area, this);
    // AddFixedSubWindow must come first, because ShowAtSize and PlaceInCorner both act on
    // parentWidget(), which is the new sub-window.
    ShowAtSize(Zoom(context_.settings.clampedSize()));
    PlaceInCorner();
    return window;
}

void ChordList::ShowAtSize(Zoom zoom) {
    SetZoom(*this, zoom);
    // The style draws the icon anew at the size it is to be shown.
    documentIcon->setPixmap(
        style()->standardIcon(QStyle::SP_FileIcon).pixmap(zoom.pixels(DocIconSize)));
    // This replaces the fixed size AddFixedSubWindow took from sizeHint with the designed twips at
    // the given zoom.
    parentWidget()->setFixedSize(zoom.fromTwips(WindowWidth), zoom.fromTwips(WindowHeight));
}

void ChordList::PlaceInCorner() {
    // On a 640-pixel screen every pixel counts; elsewhere the list stands off the corner.
    const int corner = ScreenSizeTwips().width() == SmallScreenWidth ? 0 : Margin;
    parentWidget()->move(pixels(corner), pixels(corner));
}

void ChordList::AddChordToList() {
    AddEntry(BuildChordEntry(context_.chord));
}

void ChordList::AddEntry(const std::string& entry) {
    // The chart decides the outcome and the line where the entry went or already is; the widget
    // only follows that line.
    const ChordChart::AddResult result = chart_.Add(entry);
    switch (result.outcome) {
    case ChordChart::AddOutcome::Full:
        showExclamation(QStringLiteral("Sorry, the chord list is full."));
        return;
    case ChordChart::AddOutcome::NotStorable: // no chord is shown
        return;
    case ChordChart::AddOutcome::AlreadyListed:
        // A duplicate is selected first, so the user can see where it already is when the warning
        // appears.
        chordNames->setCurrentRow(result.line);
        showExclamation(QStringLiteral("This chord is already on the list."));
        return;
    case ChordChart::AddOutcome::Added:
    case ChordChart::AddOutcome::AddedNowFull:
        break;
    }
    context_.playWaveFile(QStringLiteral("Utopia Restore Up.WAV"));
    // Enabling comes before the insert, which matters for the first entry going into an empty,
    // disabled list.
    enableControls(true);
    // Inserting at result.line rather than appending keeps the widget rows at the same positions
    // as the chart's lines.
    chordNames->insertItem(result.line, QString::fromStdString(chart_.Line(result.line)));
    chordNames->setCurrentRow(result.line);
    UpdateTotals();
    if (result.outcome == ChordChart::AddOutcome::AddedNowFull)
        showExclamation(QStringLiteral("The current chord was added to the list.  However, the "
                                       "list is now full.  To add another chord, one must be "
                                       "removed first."));
    // Only successful adds reach this line, so a full list, an entry that cannot be stored or a
    // duplicate leaves the document unchanged.
    context_.document.changed = true;
}

void ChordList::ResetList() {
    chart_.Clear();
    showLines();
}

void ChordList::LoadEntries(const std::vector<std::string>& entries) {
    chart_.Load(entries);
    showLines();
}

void ChordList::showLines() {
    // Every row is rebuilt from the chart, so the widget matches it after a reset or a load, and
    // an empty chart disables the controls.
    chordNames->clear();
    for (int line = 0; line < chart_.Count(); ++line)
        chordNames->addItem(QString::fromStdString(chart_.Line(line)));
    enableControls(chart_.Count() > 0);
    UpdateTotals();
}

void ChordList::Display() {
    const int line = selectedLine();
    if (line < 0)
        return;
    // The selected row indexes the chart's entries directly. This holds because rows are inserted
    // and removed at the same positions as the chart's lines.
    const ChordEntryFields entry = ReadChordEntry(chart_.Entries()[line]);
    ChordState& chord = context_.chord;
    // The state is replaced and the viewer asked to redraw only when root, formula, alternative,
    // accidental flag or strings differ.
    const bool shown = entry.root == chord.CurrentRoot && entry.formula == chord.CurrentFormula &&
                       entry.alternative == chord.CurrentAlternative &&
                       entry.accidentalFlag == chord.AccidentalFlag &&
                       entry.strings == chord.Strings;
    if (!shown) {
        chord.Strings = entry.strings;
        chord.CurrentRoot = entry.root;
        chord.CurrentFormula = entry.formula;
        chord.CurrentAlternative = entry.alternative;
        chord.CurrentInversion = entry.inversion;
        chord.AccidentalFlag = entry.accidentalFlag;
        emit showChordRequested();
    }
    // The viewer is activated whether or not the chord changed.
    emit activateViewerRequested();
}

void ChordList::Remove() {
    const int line = selectedLine();
    if (line < 0)
        return;
    context_.playWaveFile(QStringLiteral("Utopia Open.WAV"));
    chart_.Remove(line);
    // takeItem detaches the row without freeing it, so it is deleted here; the chart and the
    // widget drop the same line.
    delete chordNames->takeItem(line);
    chordNames->clearSelection();
    // With nothing selected afterwards, a second Remove asks the user to pick a line instead of
    // removing whichever row moved up.
    chordNames->setCurrentRow(-1);
    UpdateTotals();
    // Removing the last chord disables the list and buttons, as at start.
    if (chart_.Count() == 0)
        enableControls(false);
    context_.document.changed = true;
}

int ChordList::selectedLine() {
    const QList<QListWidgetItem*> selected = chordNames->selectedItems();
    if (selected.isEmpty()) {
        showExclamation(NoSelectionText);
        return -1;
    }
    // Single selection allows at most one item, and its row is the chart line.
    return chordNames->row(selected.constFirst());
}

void ChordList::UpdateTotals() {
    totalChordsLabel->setText(QString::number(chart_.Count()));
    // The page total comes from the chart's own count, not from anything computed here.
    totalPagesLabel->setText(QString::number(chart_.Pages()));
}

void ChordList::enableControls(bool enabled) {
    chordNames->setEnabled(enabled);
    for (QPushButton* button : {displayButton, removeButton})
        button->setEnabled(enabled);
}

} // namespace fbs
