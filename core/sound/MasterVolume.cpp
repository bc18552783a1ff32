/*
 * Scans the mixer's devices in number order and returns the first one with the master-volume
 * technology, or -1 when none has it.
 */
#include "core/sound/MasterVolume.h"

namespace fbs {

int FindVolumeDevice(const Mixer& mixer) {
    const int count = mixer.deviceCount();
    for (int number = 0; number < count; ++number) {
        const std::optional<MixerDevice> device = mixer.device(number);
        if (device && device->technology == kMasterVolumeTechnology) {
            return number;
        }
    }
    return -1;
}

} // namespace fbs
