#pragma once

// The master volume on PulseAudio (and on PipeWire through its PulseAudio service): the
// devices are the sinks in the server's order, the default sink carries the master volume,
// and a sink's volume word holds its front-left and front-right volumes. A background thread
// keeps a copy of every sink up to date from the server's change events, so reads never wait.
// While no server answers there are no devices; the background thread keeps knocking, once a
// second, and lists the sinks of a server that has (re)started. Change listeners are told on the
// thread that made the mixer (the user-interface thread), through its event loop.

#include "core/sound/Mixer.h"

#include <memory>
#include <string>

class QObject;

namespace fbs {

// PulseAudio volumes (0x10000 = 100 %) to and from the word's 16-bit levels. Volumes above
// 100 % read as full; a level written and read back is the level written.
std::uint16_t LevelFromPulseVolume(std::uint32_t volume);
std::uint32_t PulseVolumeFromLevel(std::uint16_t level);

class PulseMixer final : public Mixer {
public:
    // Connects and waits (briefly) for the first list of sinks. `clientName` names the program
    // in the desktop's volume control; `server` overrides the sound server (empty: the usual
    // one, never spawned for us). Without a server there are no devices, until one starts.
    explicit PulseMixer(const std::string& clientName, const std::string& server = {});
    ~PulseMixer() override;
    PulseMixer(const PulseMixer&) = delete;
    PulseMixer& operator=(const PulseMixer&) = delete;

    int deviceCount() const override;
    std::optional<MixerDevice> device(int number) const override;
    std::uint32_t volume(int number) const override;
    void setVolume(int number, std::uint32_t word) override;

    struct Connection;

private:
    // Hands a change seen on the background thread to the thread that made the mixer.
    void postChange();

    // Made before the connection and gone after it: the connection's thread has stopped when
    // the receiver, and any change still queued for it, goes.
    std::unique_ptr<QObject> receiver_;
    std::unique_ptr<Connection> connection_;
};

} // namespace fbs
