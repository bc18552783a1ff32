#include "platform/Printer.h"

#include "platform/FileIo.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFontDatabase>
#include <QLocale>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>

namespace fbs {

namespace {

constexpr double TwipsPerInch = 1440;
constexpr int CharWidth = 144;
constexpr int FontHeight = 240; // 12 points
// What a typical printer cannot reach at the paper's edges; PDF files keep the same border.
constexpr double PdfBorderPoints = 18;

// Makes one unit one twip from the top-left corner of the printable area (where a painter on
// a printer starts) and gives the painter the page font.
void prepareTwips(QPainter& painter, int resolution) {
    painter.resetTransform();
    const double scale = resolution / TwipsPerInch;
    painter.scale(scale, scale);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(FontHeight);
    painter.setFont(font);
}

PainterSurface paperSurface(QPainter& painter) {
    return PainterSurface(painter, Qt::white, kTwipsPerPrinterDot, CharWidth);
}

} // namespace

QString PrintFailureMessage(const PrintOutput& output) {
    QString message = QStringLiteral("Error printing to:\n\n") + output.destination();
    const QString reason = output.failureReason();
    if (!reason.isEmpty())
        message += QLatin1Char('\n') + reason;
    return message;
}

PrinterJobs::PrinterJobs(QPrinter& printer)
    : printer_(printer) {}

PrinterJobs::~PrinterJobs() {
    EndDoc();
}

bool PrinterJobs::begin() {
    // Asked before every page: a queue can be removed between the pages of one Print command.
    if (QPrinterInfo::printerInfo(printer_.printerName()).isNull()) {
        vanished_ = true;
        return false;
    }
    return painter_.begin(&printer_);
}

Surface* PrinterJobs::StartPage() {
    EndDoc();
    if (failed_ || !begin()) {
        failed_ = true;
        return nullptr;
    }
    prepareTwips(painter_, printer_.resolution());
    surface_.emplace(paperSurface(painter_));
    return &*surface_;
}

void PrinterJobs::EndDoc() {
    surface_.reset();
    // Ending the painter hands the job to the spooler.
    if (painter_.isActive() && !painter_.end())
        failed_ = true;
}

std::optional<RuntimeError> PrinterJobs::Finish() {
    EndDoc();
    if (failed_)
        return printerError();
    return std::nullopt;
}

QString PrinterJobs::destination() const {
    return printer_.printerName();
}

QString PrinterJobs::failureReason() const {
    return vanished_ ? QStringLiteral("The printer is no longer available; choose another with "
                                      "Setup.")
                     : QString();
}

PdfFileOutput::PdfFileOutput(const QString& title, const QPageSize& pageSize,
                             PathChooser choosePath)
    : choosePath_(std::move(choosePath))
    , writer_(&buffer_) {
    buffer_.open(QIODevice::WriteOnly);
    writer_.setTitle(title);
    writer_.setCreator(QStringLiteral("Fretboardsmith"));
    writer_.setPageSize(pageSize);
    writer_.setPageOrientation(QPageLayout::Portrait);
    writer_.setPageMargins(
        QMarginsF(PdfBorderPoints, PdfBorderPoints, PdfBorderPoints, PdfBorderPoints),
        QPageLayout::Point);
}

PdfFileOutput::~PdfFileOutput() {
    surface_.reset();
    if (painter_.isActive())
        painter_.end();
}

bool PdfFileOutput::begin() {
    const std::optional<QString> path = choosePath_();
    if (!path) {
        cancelled_ = true;
        return false;
    }
    path_ = *path;
    if (!painter_.begin(&writer_)) {
        failed_ = true;
        return false;
    }
    return true;
}

Surface* PdfFileOutput::StartPage() {
    if (cancelled_ || failed_)
        return nullptr;
    surface_.reset();
    if (pages_ == 0 ? !begin() : !writer_.newPage())
        return nullptr;
    ++pages_;
    prepareTwips(painter_, writer_.resolution());
    surface_.emplace(paperSurface(painter_));
    return &*surface_;
}

std::optional<RuntimeError> PdfFileOutput::Finish() {
    surface_.reset();
    if (painter_.isActive() && !painter_.end())
        failed_ = true;
    if (failed_)
        return printerError();
    if (pages_ == 0)
        return std::nullopt;
    return ReplaceFile(QFile::encodeName(path_).toStdString(), buffer_.data().toStdString());
}

QPageSize DefaultPdfPageSize() {
    return QPageSize(QLocale::system().measurementSystem() == QLocale::ImperialUSSystem
                         ? QPageSize::Letter
                         : QPageSize::A4);
}

QtSystemPrinter::QtSystemPrinter()
    : printer_(QPrinter::HighResolution) {}

bool QtSystemPrinter::HasPrinter() const {
    // Without a print system, or with no printer in it, the printer quietly becomes a PDF
    // printer with no file; a native printer always has a name, even once its queue is gone.
    return printer_.outputFormat() == QPrinter::NativeFormat;
}

int QtSystemPrinter::Orientation() const {
    return printer_.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
}

bool QtSystemPrinter::ShowPrinter(QWidget* parent) {
    QPrintDialog dialog(&printer_, parent);
    dialog.setWindowTitle(QStringLiteral("Print Setup"));
    dialog.setOptions({});
    // Setup chooses the printer and its settings; printing is the print window's.
    if (const auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
    }
    return dialog.exec() == QDialog::Accepted;
}

std::unique_ptr<PrintOutput> QtSystemPrinter::Open(const QString& jobName,
                                                   PdfFileOutput::PathChooser choosePdfPath) {
    // A printer whose queue has gone stays the output, and its jobs say so.
    if (HasPrinter()) {
        printer_.setDocName(jobName);
        // The print window counts the copies; the set-up dialog's own count would multiply them.
        printer_.setCopyCount(1);
        return std::make_unique<PrinterJobs>(printer_);
    }
    return std::make_unique<PdfFileOutput>(jobName, printer_.pageLayout().pageSize(),
                                           std::move(choosePdfPath));
}

} // namespace fbs
