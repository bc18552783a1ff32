#pragma once

// Paper: the output of one Print command. A PDF file is written here, when the system has no
// printer or when pages are exported from the command line; the system's printer is
// SystemPrinter's (ui/widgets). Both draw the pages in twips from the top-left corner of the
// printable area, with a 12-point fixed-pitch font set at 144 twips a character.

#include "core/settings/RuntimeError.h"
#include "render/Pages.h"
#include "render/PainterSurface.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <functional>
#include <memory>
#include <optional>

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

// Makes one unit of the painter one twip from the top-left corner of the printable area (where
// a painter on a printer starts) and gives it the page font.
void PrepareTwipsPainter(QPainter& painter, double resolution);
// The surface a page is drawn on: white paper, lines counted in printer dots.
PainterSurface PaperSurface(QPainter& painter);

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

} // namespace fbs
