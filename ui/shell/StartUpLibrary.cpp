#include "ui/shell/StartUpLibrary.h"

#include "core/fingering/ChordLibrary.h"
#include "ui/shell/ProgramContext.h"

#include <QDir>

namespace fbs {

LibraryLoadResult LoadChordLibrary(ProgramContext& context) {
    const IndexLoad load = LoadChordIndex(context.folders.dataFolder.toStdString());
    if (load.missing) {
        // The files are looked for in the program's folder, but the message has always
        // named the current folder.
        return {false,
                QStringLiteral("Can't find ") +
                    QString::fromUtf8(LibraryFileName(*load.missing).data(),
                                      LibraryFileName(*load.missing).size()) +
                    QStringLiteral(" in ") + QDir::currentPath() +
                    QStringLiteral("\n\nCan't continue!"),
                errors::fileNotFound()};
    }
    if (load.error)
        return {false, QString(), *load.error};
    context.chord.ChordIndex = load.index;
    return {};
}

} // namespace fbs
