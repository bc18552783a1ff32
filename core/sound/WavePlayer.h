#pragma once

// Short sound effects from wave files, played without ever holding up the caller.

#include <filesystem>

namespace fbs {

class WavePlayer {
public:
    virtual ~WavePlayer() = default;
    // Starts playing a wave file and returns at once. A sound still playing stops, even when
    // the new file turns out to be missing or unreadable; such a file, or no sound server,
    // plays nothing and reports nothing.
    virtual void play(const std::filesystem::path& file) = 0;
};

} // namespace fbs
