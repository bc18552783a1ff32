// Prints where the program, were it in this folder, would read its library and keep FS.INI.
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    const QCoreApplication application(argc, argv);
    const QString data =
        fbs::DataFolderFor({QStringLiteral("CHORDS.DAT"), QStringLiteral("Index.dat")});
    std::printf("%s\n%s\n", qPrintable(data), qPrintable(fbs::SettingsFilePath()));
    return 0;
}
