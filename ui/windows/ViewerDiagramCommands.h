#pragma once

#include "render/ChordBookDiagram.h"
#include "render/DiagramPicture.h"

#include <QObject>
#include <optional>

class QAction;
class QWidget;

namespace fbs {

struct ProgramContext;

// The viewer's diagram pictures, for worksheets: Copy Diagram puts the shown fingering on the
// clipboard as a chord-book diagram (an image and an SVG drawing), Save Diagram As... writes it
// to an SVG or a PNG file, the PNG as many pixels high as the user asks. Both stand in the
// viewer's context menu and answer keys (Ctrl+C, Ctrl+Shift+S), draw left-handed when the
// Fingering setting says so, and do nothing while no chord is shown.
class ViewerDiagramCommands : public QObject {
    Q_OBJECT
public:
    ViewerDiagramCommands(ProgramContext& context, QWidget& viewer);

    void copyDiagram();
    void saveDiagramAs();

    QAction* copyAction = nullptr;
    QAction* saveAction = nullptr;

private:
    std::optional<ChordBookChord> shownChord() const;
    bool leftHanded() const;
    // The height of a PNG picture, asked of the user; nothing when cancelled.
    std::optional<int> askPictureHeight();
    void showContextMenu(const QPoint& position);

    ProgramContext& context_;
    QWidget& viewer_;
    // The last height asked for, offered again and used for the clipboard's image.
    int pictureHeight_ = kDefaultDiagramHeight;
};

} // namespace fbs
