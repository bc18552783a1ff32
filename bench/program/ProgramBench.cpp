#include "core/chart/ChartFile.h"
#include "core/fingering/ChordLibrary.h"
#include "core/fingering/LibraryBuilder.h"
#include "render/PictureStore.h"
#include "tests/support/PrintFixtures.h"
#include "ui/shell/Documents.h"
#include "ui/shell/ProgramContext.h"
#include "ui/windows/ChordList.h"
#include "ui/windows/ChordMenu.h"
#include "ui/windows/ChordViewer.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>
#include <fstream>

namespace fbs {
namespace {

// The shipped library and no MIDI output (every note is dropped), so a chord costs only its
// loading and drawing.
struct ViewerBench {
    ViewerBench() {
        context.folders.dataFolder = QStringLiteral(FBS_LIBRARY_DIR);
        context.chord.ChordIndex = LoadChordIndex(context.folders.dataFolder.toStdString()).index;
        StoreViewerPictures(context.pictures, QApplication::palette(), 0, {});
        viewer.show();
        QApplication::processEvents();
    }

    ProgramContext context;
    ChordViewer viewer{context};
};

// Chord menu OK to the viewer drawn: the alternatives loaded, the fingering, names, formula and
// scale set, and what changed painted, as the event loop paints it. Each pass picks another root
// and one of the first `formulas`, as a user would, before OK.
void timeChordChoices(benchmark::State& state, ViewerBench& bench, std::size_t formulas) {
    ChordMenu* menu = bench.viewer.chordMenu();
    menu->ShowChordTypes();
    std::size_t pick = 0;
    const auto chooseNext = [&] {
        ++pick;
        QTest::mousePress(menu->rootLabels[pick % 12], Qt::LeftButton);
        QTest::mousePress(menu->formulaLabels[pick % formulas], Qt::LeftButton);
        QApplication::processEvents();
    };
    chooseNext();
    for (auto _ : state) {
        menu->okButton->click();
        QApplication::processEvents();
        state.PauseTiming();
        chooseNext();
        state.ResumeTiming();
    }
    if (bench.viewer.nameLabel->text().isEmpty())
        state.SkipWithError("no chord was shown");
}

// The seven formulas in standard tuning: the alternatives read from CHORDS.DAT.
void BM_ShowChord(benchmark::State& state) {
    ViewerBench bench;
    timeChordChoices(state, bench, kFormulaCount);
}
BENCHMARK(BM_ShowChord)->Unit(benchmark::kMicrosecond);

// Every formula of the vocabulary in DADGAD with the capo at 3: the alternatives found by the
// fingering search.
void BM_ShowSearchedChord(benchmark::State& state) {
    ViewerBench bench;
    bench.context.settings.MoreChordTypes = 1;
    bench.context.settings.Tuning = "dadgad";
    bench.context.settings.Capo = 3;
    timeChordChoices(state, bench, kVocabularyFormulaCount);
}
BENCHMARK(BM_ShowSearchedChord)->Unit(benchmark::kMicrosecond);

// One step up the neck (back to the first alternative from the last), and its paint.
void BM_StepAlternative(benchmark::State& state) {
    ViewerBench bench;
    bench.context.chord.CurrentRoot = 4; // C major: many alternatives
    bench.context.chord.CurrentFormula = 1;
    bench.context.chord.CurrentAlternative = 1;
    bench.viewer.ShowChord();
    for (auto _ : state) {
        const bool more = bench.viewer.isButtonEnabled(ChordViewer::UpTheNeck);
        bench.viewer.clickButton(more ? ChordViewer::UpTheNeck : ChordViewer::FirstAlternative);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_StepAlternative)->Unit(benchmark::kMicrosecond);

// The largest document (1129 chords) on disk, and a shown chord list to read it into.
struct DocumentBench {
    DocumentBench() {
        context.document.fileName = folder.filePath(QStringLiteral("chart.gcc"));
        std::ofstream(context.document.fileName.toStdString(), std::ios::binary)
            << *WriteChartDocument(test::ChartEntries(kMaxDocumentChords));
        list.show();
        QApplication::processEvents();
    }

    QTemporaryDir folder;
    ProgramContext context;
    QWidget mainWindow;
    ChordList list{context};
    Documents documents{context, mainWindow, list};
};

// Opening: the file read and checked, every chord decoded, the list filled and painted.
void BM_ReadDocument(benchmark::State& state) {
    DocumentBench bench;
    for (auto _ : state) {
        bench.documents.ReadDocument();
        QApplication::processEvents();
    }
    if (bench.list.chordNames->count() != kMaxDocumentChords)
        state.SkipWithError("the list was not filled");
}
BENCHMARK(BM_ReadDocument)->Unit(benchmark::kMillisecond);

// Saving the filled list: every record encoded and the file replaced.
void BM_WriteDocument(benchmark::State& state) {
    DocumentBench bench;
    bench.documents.ReadDocument();
    for (auto _ : state) {
        if (!bench.documents.WriteDocument()) {
            state.SkipWithError("the document was not written");
            return;
        }
    }
}
BENCHMARK(BM_WriteDocument)->Unit(benchmark::kMillisecond);

// Start-up's read of Index.dat (with the check that CHORDS.DAT is there).
void BM_LoadChordIndex(benchmark::State& state) {
    for (auto _ : state) {
        const IndexLoad load = LoadChordIndex(FBS_LIBRARY_DIR);
        if (load.missing || load.error) {
            state.SkipWithError("the fingering index did not load");
            return;
        }
        benchmark::DoNotOptimize(load.index);
    }
}
BENCHMARK(BM_LoadChordIndex)->Unit(benchmark::kMicrosecond);

// The generator's search of every root and formula, and the two files' bytes.
void BM_GenerateLibrary(benchmark::State& state) {
    for (auto _ : state) {
        const fingerings::LibraryFiles files =
            fingerings::EncodeLibrary(fingerings::BuildLibrary());
        if (!files.refusals.empty()) {
            state.SkipWithError(files.refusals.front().c_str());
            return;
        }
        benchmark::DoNotOptimize(files.chordsDat.data());
    }
}
BENCHMARK(BM_GenerateLibrary)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace fbs

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
