#pragma once

// A scripted system printer for the print window.

#include "tests/support/PrintFixtures.h"
#include "ui/widgets/SystemPrinter.h"

#include <memory>

namespace fbs::test {

// The system printer as the print window sees it, with every output recorded.
class ScriptedPrinter final : public SystemPrinter {
public:
    int orientation = 1;
    bool noPrinter = false;  // outputs ask for a PDF path first
    int refuseFromPage = -1; // outputs stop there
    int setupShown = 0;
    QStringList jobNames;
    PrintRecord record;

    bool HasPrinter() const override { return !noPrinter; }
    int Orientation() const override { return orientation; }
    bool ShowPrinter(QWidget*) override {
        ++setupShown;
        return false;
    }
    std::unique_ptr<PrintOutput> Open(const QString& jobName,
                                      PdfFileOutput::PathChooser choosePdfPath) override {
        jobNames.append(jobName);
        auto output = std::make_unique<RecordingPrinter>(record);
        output->refuseFromPage = refuseFromPage;
        if (noPrinter)
            output->choosePath = std::move(choosePdfPath);
        return output;
    }
};

} // namespace fbs::test
