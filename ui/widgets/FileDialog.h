#pragma once

#include <QString>

namespace fbs {

// The open and save dialogs as one small interface: the caller fills the
// properties, shows the dialog, and on true finds the chosen path in FileName. Tests put a
// scripted dialog in its place.
class FileDialog {
public:
    // Flag values, combined with |.
    enum Flag : int {
        OverwritePrompt = 0x2, // ask before replacing an existing file (save)
        HideReadOnly = 0x4,    // no "open as read-only" check box; ours never has one
        PathMustExist = 0x800, // the folder typed must exist
        FileMustExist = 0x1000 // only existing files can be chosen (open)
    };

    virtual ~FileDialog() = default;

    // "Description (*.ext)", as a file-type filter reads.
    QString Filter;
    // Added to a chosen name that has no extension.
    QString DefaultExt;
    // The name the dialog starts with, and afterwards the chosen path.
    QString FileName;
    // The folder the dialog starts in.
    QString InitDir;
    int Flags = 0;

    // False when the user cancelled; FileName is then unchanged.
    virtual bool ShowOpen() = 0;
    virtual bool ShowSave() = 0;
};

// The program's file dialog serves the chord-chart documents; a choice of another kind of file
// (a PDF file, a song, a picture) borrows it and leaves it as it found it.
class BorrowedFileDialog {
public:
    explicit BorrowedFileDialog(FileDialog& dialog)
        : dialog_(dialog)
        , filter_(dialog.Filter)
        , defaultExt_(dialog.DefaultExt)
        , fileName_(dialog.FileName)
        , initDir_(dialog.InitDir)
        , flags_(dialog.Flags) {}
    ~BorrowedFileDialog() {
        dialog_.Filter = filter_;
        dialog_.DefaultExt = defaultExt_;
        dialog_.FileName = fileName_;
        dialog_.InitDir = initDir_;
        dialog_.Flags = flags_;
    }
    BorrowedFileDialog(const BorrowedFileDialog&) = delete;
    BorrowedFileDialog& operator=(const BorrowedFileDialog&) = delete;

private:
    FileDialog& dialog_;
    QString filter_;
    QString defaultExt_;
    QString fileName_;
    QString initDir_;
    int flags_;
};

// The toolkit's file dialog.
class QtFileDialog final : public FileDialog {
public:
    bool ShowOpen() override;
    bool ShowSave() override;

private:
    bool show(bool save);
};

} // namespace fbs
