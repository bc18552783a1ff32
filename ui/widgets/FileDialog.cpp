/*
 * Shows Qt's file dialog for the FileDialog properties. ShowOpen and ShowSave share one routine
 * that sets the mode, overwrite prompt, default suffix and starting name, runs the dialog modally,
 * and copies the first chosen path back to FileName.
 */
#include "ui/widgets/FileDialog.h"

#include <QApplication>
#include <QFileDialog>

namespace fbs {

bool QtFileDialog::ShowOpen() {
    return show(false);
}

bool QtFileDialog::ShowSave() {
    return show(true);
}

bool QtFileDialog::show(bool save) {
    QFileDialog dialog(QApplication::activeWindow(), QString(), InitDir, Filter);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Of the flags, only FileMustExist and OverwritePrompt affect this dialog.
    dialog.setFileMode((Flags & FileMustExist) != 0 ? QFileDialog::ExistingFile
                                                    : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, (Flags & OverwritePrompt) == 0);
    dialog.setDefaultSuffix(DefaultExt);
    if (!FileName.isEmpty())
        dialog.selectFile(FileName);
    // On cancel, FileName keeps the name it had.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    FileName = dialog.selectedFiles().constFirst();
    return true;
}

} // namespace fbs
