#include "platform/PulseMixer.h"
#include "tests/ui/SoundWindowFixture.h"
#include "ui/widgets/PictureBox.h"
#include "ui/windows/ChordPropertiesWindow.h"
#include "ui/windows/DiagnosticsWindow.h"
#include "ui/windows/TunerWindow.h"

#include <QPushButton>

// With no sound server to talk to there is no master-volume device: the windows open without
// their sliders, the chord properties and tuner narrower.

namespace fbs::test {
namespace {

class NoServerTest : public SoundWindowFixture {
protected:
    NoServerTest() {
        context.mixer = std::make_unique<PulseMixer>("Fretboardsmith", "unix:/nonexistent/native");
    }
};

TEST_F(NoServerTest, TheWindowsOpenNarrowerWithoutSliders) {
    ASSERT_EQ(context.mixer->deviceCount(), 0);
    ChordPropertiesWindow properties(context);
    EXPECT_EQ(properties.volumeSlider, nullptr);
    EXPECT_EQ(properties.width(), 288); // 4320 twips

    TunerWindow tuner(context);
    EXPECT_EQ(tuner.volumeSlider, nullptr);
    EXPECT_EQ(tuner.width(), 319); // 4785 twips

    DiagnosticsWindow diagnostics(context);
    open(diagnostics);
    EXPECT_FALSE(diagnostics.sliderFrame->isVisible());
    EXPECT_FALSE(diagnostics.playWaveButton->isEnabled());
}

} // namespace
} // namespace fbs::test
