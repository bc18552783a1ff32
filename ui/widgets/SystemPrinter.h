#pragma once

// The system's printer through the print spooler (CUPS), with its set-up dialog; a PDF file
// takes its place when the system has no printer.

#include "render/PrintOutput.h"

#include <QPrinter>
#include <memory>

class QWidget;

namespace fbs {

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

// The system's printer as the print window uses it; tests put a scripted one in its place.
class SystemPrinter {
public:
    virtual ~SystemPrinter() = default;

    // False when the system has no printer: Print then writes a PDF file.
    virtual bool HasPrinter() const = 0;
    // 1 portrait, 2 landscape, the numbers the page layouts are chosen by.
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
