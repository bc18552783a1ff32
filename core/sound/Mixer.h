#pragma once

// The master volume: a list of output devices, each with a technology code, and a volume
// word per device with the left channel in the low 16 bits and the right in the high 16,
// each 0 (silent) to 65535 (full).

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace fbs {

// The device that carries the master volume; every other device has code 0.
inline constexpr int kMasterVolumeTechnology = 8;
inline constexpr int kOtherDeviceTechnology = 0;

struct MixerDevice {
    std::string productName;
    int technology = kOtherDeviceTechnology;

    bool operator==(const MixerDevice&) const = default;
};

// Reads are cheap and never wait for a server: they come from what the mixer last heard. Whoever
// shows a volume reads it again when the mixer tells of a change, instead of asking on a timer.
class Mixer {
public:
    using ChangeListener = std::function<void()>;

    virtual ~Mixer() = default;

    // `listener` runs on the user-interface thread after a device, the master-volume device or
    // a volume changed. The number returned takes it off again.
    int addChangeListener(ChangeListener listener) {
        listeners_.emplace(nextListener_, std::move(listener));
        return nextListener_++;
    }
    void removeChangeListener(int number) { listeners_.erase(number); }

    virtual int deviceCount() const = 0;
    // Nothing for a number that is not a device (any more).
    virtual std::optional<MixerDevice> device(int number) const = 0;
    // 0 for a number that is not a device.
    virtual std::uint32_t volume(int number) const = 0;
    // Ignored for a number that is not a device.
    virtual void setVolume(int number, std::uint32_t word) = 0;

protected:
    // Implementations call this on the user-interface thread after something changed.
    void notifyChange() const {
        // A listener may take itself (or another) off while the change is told.
        const std::map<int, ChangeListener> listeners = listeners_;
        for (const auto& [number, listener] : listeners)
            listener();
    }

private:
    std::map<int, ChangeListener> listeners_;
    int nextListener_ = 0;
};

inline constexpr std::uint32_t VolumeWord(std::uint16_t left, std::uint16_t right) {
    return left + 65536u * right;
}
inline constexpr std::uint16_t LeftLevel(std::uint32_t word) {
    return static_cast<std::uint16_t>(word & 0xFFFF);
}
inline constexpr std::uint16_t RightLevel(std::uint32_t word) {
    return static_cast<std::uint16_t>(word >> 16);
}

} // namespace fbs
