/*
 * Gives each test a shown ChordViewer over the chord index loaded from FBS_LIBRARY_DIR, with a
 * RecordingMidiOut whose waits advance a ManualClock instead of sleeping. SetUp fills the
 * ProgramContext in order (index, output, wait hook, pictures) before building the viewer from it.
 * choose() then sets the current chord and shows it, and marks() joins the string-mark labels'
 * texts so a test can compare them.
 */
#pragma once

// A viewer over the shipped fingering library, playing into a recording MIDI output whose
// waits cost no time.

#include "core/fingering/ChordLibrary.h"
#include "render/PictureStore.h"
#include "tests/support/RecordingMidiOut.h"
#include "tests/support/ScriptedResponder.h"
#include "ui/shell/ProgramContext.h"
#include "ui/windows/ChordViewer.h"

#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>
#include <memory>

namespace fbs::test {

class ViewerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        context.folders.dataFolder = QStringLiteral(FBS_LIBRARY_DIR);
        const IndexLoad index = LoadChordIndex(context.folders.dataFolder.toStdString());
        ASSERT_FALSE(index.missing || index.error);
        context.chord.ChordIndex = index.index;
        auto output = std::make_unique<RecordingMidiOut>(clock);
        output->open();
        midi = output.get();
        context.playback.output = std::move(output);
        context.playback.wait = [this](double seconds) { clock.sleep(seconds); };
        StoreViewerPictures(context.pictures, QApplication::palette(), 0, {});
        viewer = std::make_unique<ChordViewer>(context);
        viewer->show();
    }

    // Shows a chord as the chord menu would: alternative 1, flat names.
    void choose(int root, int formula) {
        context.chord.CurrentRoot = root;
        context.chord.CurrentFormula = formula;
        context.chord.CurrentAlternative = 1;
        context.chord.AccidentalFlag = 0;
        viewer->ShowChord();
    }

    QString marks() const {
        QString text;
        for (const QLabel* mark : viewer->stringMarkLabels)
            text += mark->text();
        return text;
    }

    // Declared before context and viewer, so it is destroyed after them while the output and wait
    // hook they hold still refer to it.
    ManualClock clock;
    RecordingMidiOut* midi = nullptr;
    ScriptedResponder responder;
    ProgramContext context;
    std::unique_ptr<ChordViewer> viewer;
};

} // namespace fbs::test
