#pragma once

// Paper: the system's printer through the print spooler (CUPS), or a PDF file when the system
// has no printer or when pages are exported from the command line. Both draw the pages in
// twips from the top-left corner of the printable area, with a 12-point fixed-pitch font set
// at 144 twips a character.

#include "platform/RuntimeError.h"
#include "present/Pages.h"
#include "present/PainterSurface.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace fbs {

// DrawWidth counts the dots of a 300-dpi printer whatever the printer's own resolution, so
// that a line intensity looks the same on every printer and in a PDF file.
inline constexpr double kTwipsPerPrinterDot = 1440.0 / 300;

inline RuntimeError printerError() {
    return {482, "Printer error"};
}

// One Print command's output: its pages, then its verdict.
class PrintOutput : public PagePrinter {
public:
    // Ends the output (a PDF file is written now) and returns what went wrong, if anything.
    virtual std::optional<RuntimeError> Finish() = 0;
    // True when the user declined to choose a file: nothing was printed and nothing is wrong.
    virtual bool cancelled() const = 0;
    // The printer's name or the file's path, for messages.
    virtual QString destination() const = 0;
    // A line that tells the user more than the error number does; empty when there is none.
    virtual QString failureReason() const { return {}; }
};

// The lines the error report opens with when an output failed.
QString PrintFailureMessage(const PrintOutput& output);

// Every page is a print job of its own, the way the spooler has always received this
// program's pages. A printer that has left the print system fails the page instead of taking
// it: the spooler would drop that job without a word.
class PrinterJobs final : public PrintOutput {
public:
    explicit PrinterJobs(QPrinter& printer);
    ~PrinterJobs() override;

    Surface* StartPage() override;
    void EndDoc() override;
    std::optional<RuntimeError> Finish() override;
    bool cancelled() const override { return false; }
    QString destination() const override;
    QString failureReason() const override;

private:
    bool begin();

    QPrinter& printer_;
    QPainter painter_;
    std::optional<PainterSurface> surface_;
    bool failed_ = false;
    bool vanished_ = false;
};

// All pages of one Print command in one PDF file. The file is built in memory and put in place
// only when it is complete, so a failure never leaves half a file behind. The path is asked
// for when the first page starts.
class PdfFileOutput final : public PrintOutput {
public:
    using PathChooser = std::function<std::optional<QString>()>;

    PdfFileOutput(const QString& title, const QPageSize& pageSize, PathChooser choosePath);
    ~PdfFileOutput() override;

    Surface* StartPage() override;
    void EndDoc() override {}
    // Nothing is written when no page was drawn.
    std::optional<RuntimeError> Finish() override;
    bool cancelled() const override { return cancelled_; }
    QString destination() const override { return path_; }

    int pageCount() const { return pages_; }

private:
    bool begin();

    PathChooser choosePath_;
    QString path_;
    QBuffer buffer_;
    QPdfWriter writer_;
    QPainter painter_;
    std::optional<PainterSurface> surface_;
    int pages_ = 0;
    bool cancelled_ = false;
    bool failed_ = false;
};

// The paper size a PDF file gets when no printer says otherwise: Letter where the system
// measures in inches, A4 elsewhere.
QPageSize DefaultPdfPageSize();

// The system's printer as the print window uses it; tests put a scripted one in its place.
class SystemPrinter {
public:
    virtual ~SystemPrinter() = default;

    // False when the system has no printer: Print then writes a PDF file.
    virtual bool HasPrinter() const = 0;
    // 1 portrait, 2 landscape, as the classic printer object numbered them.
    virtual int Orientation() const = 0;
    // The printer set-up dialog; false when the user cancelled it.
    virtual bool ShowPrinter(QWidget* parent) = 0;
    // The output of one Print command, named jobName in the printer's queue: the printer, or,
    // when the system has none, a PDF file whose path choosePdfPath asks for. A printer that
    // was chosen and has since been removed stays the output, and fails with a reason.
    virtual std::unique_ptr<PrintOutput> Open(const QString& jobName,
                                              PdfFileOutput::PathChooser choosePdfPath) = 0;
};

// The default printer, with whatever the set-up dialog changed for the rest of the run.
class QtSystemPrinter final : public SystemPrinter {
public:
    QtSystemPrinter();

    bool HasPrinter() const override;
    int Orientation() const override;
    bool ShowPrinter(QWidget* parent) override;
    std::unique_ptr<PrintOutput> Open(const QString& jobName,
                                      PdfFileOutput::PathChooser choosePdfPath) override;

private:
    QPrinter printer_;
};

} // namespace fbs
