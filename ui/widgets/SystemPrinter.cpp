#include "ui/widgets/SystemPrinter.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>

namespace fbs {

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
    PrepareTwipsPainter(painter_, printer_.resolution());
    surface_.emplace(PaperSurface(painter_));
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
