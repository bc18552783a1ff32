// The chord viewer on a real display with C major shown, for a screen reader's client to read
// through the desktop's accessibility bus. Runs until it is ended (or for a minute at most).

#include "core/fingering/ChordLibrary.h"
#include "render/PictureStore.h"
#include "ui/shell/ProgramContext.h"
#include "ui/windows/ChordViewer.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    fbs::ProgramContext context;
    context.folders.dataFolder = QStringLiteral(FBS_LIBRARY_DIR);
    const fbs::IndexLoad index = fbs::LoadChordIndex(context.folders.dataFolder.toStdString());
    if (index.missing || index.error) {
        std::fputs("the fingering library is missing\n", stderr);
        return 1;
    }
    context.chord.ChordIndex = index.index;
    context.playback.wait = [](double) {};
    fbs::StoreViewerPictures(context.pictures, QApplication::palette(), 0, {});
    fbs::ChordViewer viewer(context);
    viewer.show();
    context.chord.CurrentRoot = 4; // C
    context.chord.CurrentFormula = 1;
    context.chord.CurrentAlternative = 1;
    viewer.ShowChord();
    QTimer::singleShot(60000, &application, &QCoreApplication::quit);
    return QApplication::exec();
}
