/*
 * Adds two diagram commands to a viewer widget: Copy Diagram and Save Diagram As. Their actions
 * belong to the viewer, which also gets a custom context menu. Both handlers rebuild the shown
 * chord from the shared ChordState each time through shownChord, and stop when it returns nothing.
 * pictureHeight_ is shared state: a height confirmed for a PNG is reused for later clipboard
 * images and SVG files.
 */
#include "ui/windows/ViewerDiagramCommands.h"

#include "core/fingering/ChordState.h"
#include "core/music/ChordSymbol.h"
#include "platform/Program.h"
#include "platform/ProgramFolder.h"
#include "ui/shell/ErrorReport.h"
#include "ui/shell/ProgramContext.h"
#include "ui/widgets/FileDialog.h"
#include "ui/widgets/MessageBox.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMenu>
#include <QMimeData>
#include <QWidget>

namespace fbs {

namespace {

const QString SvgMimeType = QStringLiteral("image/svg+xml");

} // namespace

ViewerDiagramCommands::ViewerDiagramCommands(ProgramContext& context, QWidget& viewer)
    : QObject(&viewer)
    , context_(context)
    , viewer_(viewer) {
    copyAction = new QAction(QStringLiteral("&Copy Diagram"), &viewer);
    copyAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    saveAction = new QAction(QStringLiteral("Save &Diagram As..."), &viewer);
    saveAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    for (QAction* action : {copyAction, saveAction}) {
        // These shortcuts fire only while the focus is in the viewer or one of its children, so
        // Ctrl+C does not reach them from other windows.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        viewer.addAction(action);
    }
    connect(copyAction, &QAction::triggered, this, &ViewerDiagramCommands::copyDiagram);
    connect(saveAction, &QAction::triggered, this, &ViewerDiagramCommands::saveDiagramAs);
    viewer.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&viewer, &QWidget::customContextMenuRequested, this,
            &ViewerDiagramCommands::showContextMenu);
}

std::optional<ChordBookChord> ViewerDiagramCommands::shownChord() const {
    const ChordState& chord = context_.chord;
    const Fingering* shown = ShownFingering(chord);
    if (shown == nullptr)
        return std::nullopt;
    const std::string name =
        WriteChordSymbol({chord.CurrentRoot, chord.AccidentalFlag, chord.CurrentFormula});
    return ChordBookChord{QString::fromStdString(name), shown->diagram(), chord.Strings};
}

bool ViewerDiagramCommands::leftHanded() const {
    return context_.settings.clampedFingering() == 1;
}

void ViewerDiagramCommands::showContextMenu(const QPoint& position) {
    // The actions are disabled only while the menu is open. They are re-enabled afterwards so
    // their shortcuts stay live; the handlers themselves return early when nothing is shown.
    const bool shown = shownChord().has_value();
    copyAction->setEnabled(shown);
    saveAction->setEnabled(shown);
    // The menu lists every action on the viewer, not only these two.
    QMenu::exec(viewer_.actions(), viewer_.mapToGlobal(position), nullptr, &viewer_);
    copyAction->setEnabled(true);
    saveAction->setEnabled(true);
}

void ViewerDiagramCommands::copyDiagram() {
    const std::optional<ChordBookChord> chord = shownChord();
    if (!chord)
        return;
    // The clipboard takes ownership of the mime data, so it is not deleted here.
    auto* data = new QMimeData;
    // The image and the SVG are drawn at the same height, pictureHeight_.
    data->setImageData(DiagramImage(*chord, leftHanded(), pictureHeight_));
    data->setData(SvgMimeType, DiagramSvg(*chord, leftHanded(), pictureHeight_));
    QGuiApplication::clipboard()->setMimeData(data);
}

std::optional<int> ViewerDiagramCommands::askPictureHeight() {
    QInputDialog dialog(&viewer_);
    dialog.setWindowTitle(QStringLiteral("Diagram Size"));
    dialog.setLabelText(QStringLiteral("Height of the picture in pixels (the width follows):"));
    dialog.setInputMode(QInputDialog::IntInput);
    dialog.setIntRange(kSmallestDiagramHeight, kLargestDiagramHeight);
    dialog.setIntValue(pictureHeight_);
    if (context_.runModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    // The height is stored only when the user presses OK, so a cancelled dialog keeps the previous
    // value.
    pictureHeight_ = dialog.intValue();
    return pictureHeight_;
}

void ViewerDiagramCommands::saveDiagramAs() {
    const std::optional<ChordBookChord> chord = shownChord();
    if (!chord)
        return;
    FileDialog& dialog = *context_.fileDialog;
    const BorrowedFileDialog borrowed(dialog);
    dialog.Filter = QStringLiteral("SVG pictures (*.svg);;PNG pictures (*.png)");
    dialog.DefaultExt = QStringLiteral("svg");
    // "6/9" and the like may not stand in a file name.
    dialog.FileName =
        QString(chord->name).replace(QLatin1Char('/'), QLatin1Char('-')) + QStringLiteral(".svg");
    dialog.InitDir = DialogStartFolder(QString::fromStdString(context_.settings.MostRecentPath),
                                       context_.folders.programPath);
    dialog.Flags =
        FileDialog::HideReadOnly | FileDialog::OverwritePrompt | FileDialog::PathMustExist;
    if (!dialog.ShowSave())
        return;
    const QString path = dialog.FileName;
    // The format comes from the path the user finally chose, which may carry an extension other
    // than the default.
    const std::optional<PictureFormat> format = PictureFormatOf(path);
    if (!format) {
        showMessage(QStringLiteral("A diagram is saved as an SVG picture (.svg) or a PNG picture "
                                   "(.png)."),
                    MessageIcon::Warning, ProgramTitle);
        return;
    }
    // An SVG file uses the last height without asking. Only a PNG prompts, and cancelling that
    // prompt saves nothing.
    int height = pictureHeight_;
    if (*format == PictureFormat::Png) {
        const std::optional<int> asked = askPictureHeight();
        if (!asked)
            return;
        height = *asked;
    }
    // A failed write is reported together with the full path.
    if (const std::optional<RuntimeError> failure =
            WriteDiagramPicture(path, *format, *chord, leftHanded(), height))
        ReportError(QStringLiteral("Error writing:\n\n") + path, MessageIcon::Critical, *failure);
}

} // namespace fbs
