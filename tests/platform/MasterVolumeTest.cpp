/*
 * Checks the master-volume helpers in three ways: FindVolumeDevice against a scripted mixer whose
 * device technologies come from a list, the scaling between PulseAudio volumes and 16-bit levels,
 * and a PulseMixer pointed at a socket that does not exist.
 */
#include "core/sound/MasterVolume.h"

#include "platform/PulseMixer.h"

#include <gtest/gtest.h>
#include <vector>

namespace fbs::test {
namespace {

// Answers device() by index from the list, while names, volumes and writes are fixed, so only the
// technology values steer FindVolumeDevice.
class ListedMixer final : public Mixer {
public:
    explicit ListedMixer(std::vector<int> technologies)
        : technologies_(std::move(technologies)) {}
    int deviceCount() const override { return static_cast<int>(technologies_.size()); }
    std::optional<MixerDevice> device(int number) const override {
        return MixerDevice{"device", technologies_.at(static_cast<std::size_t>(number))};
    }
    std::uint32_t volume(int) const override { return 0; }
    void setVolume(int, std::uint32_t) override {}

private:
    std::vector<int> technologies_;
};

TEST(MasterVolume, TheFirstMasterVolumeDeviceCarriesTheSlider) {
    struct {
        std::vector<int> technologies;
        int found;
    } const cases[] = {
        {{}, -1}, {{0}, -1}, {{8}, 0}, {{0, 2, 8}, 2}, {{0, 8, 8}, 1},
    };
    // The first index with technology 8 wins, so {0, 8, 8} gives 1. An empty list, or one without
    // 8, gives -1.
    for (const auto& c : cases) {
        EXPECT_EQ(FindVolumeDevice(ListedMixer(c.technologies)), c.found);
    }
}

TEST(MasterVolume, PulseVolumesScaleToSixteenBitLevelsAndBack) {
    EXPECT_EQ(LevelFromPulseVolume(0), 0);
    EXPECT_EQ(LevelFromPulseVolume(0x10000), 65535);
    EXPECT_EQ(LevelFromPulseVolume(0x18000), 65535) << "above 100 % reads as full";
    EXPECT_EQ(PulseVolumeFromLevel(65535), 0x10000u);
    EXPECT_EQ(PulseVolumeFromLevel(0x8080), 0x8081u);
    // ASSERT rather than EXPECT stops at the first of the 65536 levels that fails to survive the
    // round trip.
    for (int level = 0; level <= 65535; ++level) {
        const auto written = static_cast<std::uint16_t>(level);
        ASSERT_EQ(LevelFromPulseVolume(PulseVolumeFromLevel(written)), written);
    }
}

TEST(MasterVolume, WithoutASoundServerThereIsNoDevice) {
    PulseMixer mixer("Fretboardsmith", "unix:/nonexistent/pulse/native");
    EXPECT_EQ(mixer.deviceCount(), 0);
    EXPECT_EQ(mixer.device(0), std::nullopt);
    EXPECT_EQ(mixer.volume(0), 0u);
    mixer.setVolume(0, 0xFFFFFFFF);
    EXPECT_EQ(FindVolumeDevice(mixer), -1);
}

} // namespace
} // namespace fbs::test
