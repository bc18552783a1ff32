/*
 * Times printing a full chord chart to PDF two ways: pages drawn into a PDF file in this process,
 * and the whole program run with --export-pdf.
 */
#include "core/chart/ChartFile.h"
#include "render/Pages.h"
#include "render/PrintOutput.h"
#include "tests/support/PrintFixtures.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fstream>

namespace fbs {
namespace {

const std::vector<std::string>& fullDocument() {
    // Built once and shared by both benchmarks and all their iterations, so building it is never
    // timed.
    static const std::vector<std::string> entries = test::ChartEntries(kMaxDocumentChords);
    return entries;
}

// The pages drawn into a PDF file and the file written, in this process.
void BM_ChartToPdfInProcess(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("chart.pdf"));
    for (auto _ : state) {
        PdfFileOutput output(QStringLiteral("chart"), DefaultPdfPageSize(), [&] { return path; });
        PrintChordChart(output, fullDocument(), {.fileTitle = QStringLiteral("chart.gcc")});
        // A true result from Finish, or any page count other than 46, ends the benchmark with an
        // error.
        if (output.Finish() || output.pageCount() != 46) {
            state.SkipWithError("the PDF file was not written whole");
            return;
        }
    }
}
BENCHMARK(BM_ChartToPdfInProcess)->Unit(benchmark::kMillisecond);

// fretboardsmith --export-pdf OUT.pdf FILE.gcc, from start to exit.
void BM_ChartExportWholeProcess(benchmark::State& state) {
    QTemporaryDir folder;
    const QString document = folder.filePath(QStringLiteral("chart.gcc"));
    // The document is written once before timing, so each iteration measures only the program's
    // start, export and exit.
    std::ofstream(document.toStdString(), std::ios::binary) << *WriteChartDocument(fullDocument());
    const QStringList arguments{QStringLiteral("--export-pdf"),
                                folder.filePath(QStringLiteral("chart.pdf")), document};
    for (auto _ : state) {
        QProcess program;
        program.start(QStringLiteral(FBS_PROGRAM), arguments);
        // A run longer than 60 seconds or a nonzero exit status skips the benchmark, with the
        // program's standard error as the reason.
        if (!program.waitForFinished(60000) || program.exitCode() != 0) {
            state.SkipWithError(program.readAllStandardError().constData());
            return;
        }
    }
}
// Wall-clock time, because the work happens in a child process whose CPU time this process does
// not count.
BENCHMARK(BM_ChartExportWholeProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace fbs

int main(int argc, char* argv[]) {
    // The offscreen platform is chosen unless one was already set, so the benchmarks need no
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
