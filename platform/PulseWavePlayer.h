#pragma once

// Wave files decoded by libsndfile and played on a PulseAudio stream from a worker thread,
// so that opening, decoding and connecting never touch the user-interface thread.

#include "core/sound/WavePlayer.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace fbs {

class PulseWavePlayer final : public WavePlayer {
public:
    // `clientName` names the program in the desktop's volume control; `server` overrides the
    // sound server (empty: the usual one).
    explicit PulseWavePlayer(std::string clientName, std::string server = {});
    ~PulseWavePlayer() override;
    PulseWavePlayer(const PulseWavePlayer&) = delete;
    PulseWavePlayer& operator=(const PulseWavePlayer&) = delete;

    void play(const std::filesystem::path& file) override;

private:
    void run();
    void playFile(const std::filesystem::path& file, std::uint64_t request);
    bool superseded(std::uint64_t request);

    const std::string clientName_;
    const std::string server_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<std::filesystem::path> pending_;
    std::uint64_t latestRequest_ = 0;
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace fbs
