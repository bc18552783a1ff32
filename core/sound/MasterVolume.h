#pragma once

// The master-volume device behind the sliders of the chord properties, tuner and diagnostics
// windows.

#include "core/sound/Mixer.h"

namespace fbs {

// The first device whose technology is the master volume; -1 when there is none, and then
// no slider is offered. Looked up again on every use, so a device that comes or goes while a
// window is open is followed.
int FindVolumeDevice(const Mixer& mixer);

} // namespace fbs
