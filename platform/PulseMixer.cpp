#include "platform/PulseMixer.h"

#include <QMetaObject>
#include <QObject>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <pulse/pulseaudio.h>
#include <utility>

namespace fbs {
namespace {

// Long enough for a busy server, short enough that a program whose server hangs still starts.
constexpr auto kFirstListWait = std::chrono::seconds(2);
// A restarted server is back under the sliders within a second; a missing one costs a refused
// connection a second.
constexpr pa_usec_t kReconnectDelay = PA_USEC_PER_SEC;

struct SinkCopy {
    std::string name;
    std::string description;
    pa_cvolume volume;
    pa_channel_map map;
};

bool IsLeft(pa_channel_position_t position) {
    switch (position) {
    case PA_CHANNEL_POSITION_FRONT_LEFT:
    case PA_CHANNEL_POSITION_REAR_LEFT:
    case PA_CHANNEL_POSITION_SIDE_LEFT:
    case PA_CHANNEL_POSITION_FRONT_LEFT_OF_CENTER:
    case PA_CHANNEL_POSITION_TOP_FRONT_LEFT:
    case PA_CHANNEL_POSITION_TOP_REAR_LEFT:
        return true;
    default:
        return false;
    }
}

bool IsRight(pa_channel_position_t position) {
    switch (position) {
    case PA_CHANNEL_POSITION_FRONT_RIGHT:
    case PA_CHANNEL_POSITION_REAR_RIGHT:
    case PA_CHANNEL_POSITION_SIDE_RIGHT:
    case PA_CHANNEL_POSITION_FRONT_RIGHT_OF_CENTER:
    case PA_CHANNEL_POSITION_TOP_FRONT_RIGHT:
    case PA_CHANNEL_POSITION_TOP_REAR_RIGHT:
        return true;
    default:
        return false;
    }
}

// A sink without that side (mono) reads its loudest channel on both sides.
std::uint16_t SideLevel(const SinkCopy& sink, pa_channel_position_t side) {
    const pa_volume_t volume = pa_channel_map_has_position(&sink.map, side)
                                   ? pa_cvolume_get_position(&sink.volume, &sink.map, side)
                                   : pa_cvolume_max(&sink.volume);
    return LevelFromPulseVolume(volume);
}

std::uint32_t WordOf(const SinkCopy& sink) {
    return VolumeWord(SideLevel(sink, PA_CHANNEL_POSITION_FRONT_LEFT),
                      SideLevel(sink, PA_CHANNEL_POSITION_FRONT_RIGHT));
}

// Left channels take the left level, right ones the right level, and the rest (centre,
// subwoofer, mono) the louder of the two.
pa_cvolume VolumeFor(const SinkCopy& sink, std::uint32_t word) {
    const pa_volume_t left = PulseVolumeFromLevel(LeftLevel(word));
    const pa_volume_t right = PulseVolumeFromLevel(RightLevel(word));
    pa_cvolume volume = sink.volume;
    for (unsigned channel = 0; channel < volume.channels && channel < sink.map.channels;
         ++channel) {
        const pa_channel_position_t position = sink.map.map[channel];
        volume.values[channel] = IsLeft(position)    ? left
                                 : IsRight(position) ? right
                                                     : std::max(left, right);
    }
    return volume;
}

} // namespace

std::uint16_t LevelFromPulseVolume(std::uint32_t volume) {
    const std::uint64_t inRange = std::min<std::uint32_t>(volume, PA_VOLUME_NORM);
    return static_cast<std::uint16_t>((inRange * 65535 + PA_VOLUME_NORM / 2) / PA_VOLUME_NORM);
}

std::uint32_t PulseVolumeFromLevel(std::uint16_t level) {
    return static_cast<std::uint32_t>((std::uint64_t{level} * PA_VOLUME_NORM + 65535 / 2) / 65535);
}

// Everything the mainloop thread touches. Callbacks run on that thread with the mainloop
// locked and take `mutex` for the copy; the user-interface thread takes `mutex` for reads and
// never holds it while it waits for the mainloop lock.
//
// A server that goes away (or is not there yet) empties the copy; a timer on the mainloop then
// tries a fresh connection every kReconnectDelay, so a restarted server is found again without
// anyone waiting for it.
struct PulseMixer::Connection {
    Connection(std::string client, std::string serverName, std::function<void()> whenChanged)
        : clientName(std::move(client))
        , server(std::move(serverName))
        , changed(std::move(whenChanged)) {}

    ~Connection() {
        if (loop == nullptr) {
            return;
        }
        pa_threaded_mainloop_lock(loop);
        if (retry != nullptr) {
            pa_threaded_mainloop_get_api(loop)->time_free(retry);
            retry = nullptr;
        }
        dropContext();
        pa_threaded_mainloop_unlock(loop);
        pa_threaded_mainloop_stop(loop);
        pa_threaded_mainloop_free(loop);
    }

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void start() {
        loop = pa_threaded_mainloop_new();
        if (loop == nullptr) {
            return;
        }
        if (pa_threaded_mainloop_start(loop) < 0) {
            pa_threaded_mainloop_free(loop);
            loop = nullptr;
            return;
        }
        pa_threaded_mainloop_lock(loop);
        connect();
        pa_threaded_mainloop_unlock(loop);
        std::unique_lock lock(mutex);
        firstListDone.wait_for(lock, kFirstListWait, [this] { return settled; });
    }

    // Mainloop locked. Never spawns a server: the program only uses one that runs.
    void connect() {
        context = pa_context_new(pa_threaded_mainloop_get_api(loop), clientName.c_str());
        if (context == nullptr) {
            lose();
            return;
        }
        pa_context_set_state_callback(context, OnState, this);
        if (pa_context_connect(context, server.empty() ? nullptr : server.c_str(),
                               PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            lose();
        }
    }

    // Mainloop locked; not from the context's own callbacks, which may not free it.
    void dropContext() {
        if (context == nullptr) {
            return;
        }
        pa_context_set_state_callback(context, nullptr, nullptr);
        pa_context_set_subscribe_callback(context, nullptr, nullptr);
        pa_context_disconnect(context);
        pa_context_unref(context);
        context = nullptr;
    }

    // Mainloop locked: the devices are gone until a later connection lists them again.
    void lose() {
        {
            std::lock_guard lock(mutex);
            sinks.clear();
            defaultSink.clear();
        }
        settle();
        if (retry == nullptr) {
            timeval when;
            pa_timeval_add(pa_gettimeofday(&when), kReconnectDelay);
            pa_mainloop_api* api = pa_threaded_mainloop_get_api(loop);
            retry = api->time_new(api, &when, OnRetryTime, this);
        }
    }

    static void OnRetryTime(pa_mainloop_api* api, pa_time_event* event, const timeval*,
                            void* data) {
        auto* self = static_cast<Connection*>(data);
        api->time_free(event);
        self->retry = nullptr;
        self->dropContext();
        self->connect();
    }

    // The device numbered `number`, counted in the server's order of sinks; mutex held.
    std::map<std::uint32_t, SinkCopy>::iterator sinkAt(int number) {
        if (number < 0 || number >= static_cast<int>(sinks.size())) {
            return sinks.end();
        }
        return std::next(sinks.begin(), number);
    }

    // A list of sinks ended, or the server went away.
    void settle() {
        {
            std::lock_guard lock(mutex);
            settled = true;
        }
        firstListDone.notify_all();
        changed();
    }

    // Mainloop locked, from the user-interface thread.
    void setSinkVolume(std::uint32_t index, const pa_cvolume& volume) {
        if (context != nullptr && pa_context_get_state(context) == PA_CONTEXT_READY) {
            Run(pa_context_set_sink_volume_by_index(context, index, &volume, nullptr, nullptr));
        }
    }

    static void Run(pa_operation* operation) {
        if (operation != nullptr) {
            pa_operation_unref(operation);
        }
    }

    static void OnState(pa_context* context, void* data) {
        auto* self = static_cast<Connection*>(data);
        switch (pa_context_get_state(context)) {
        case PA_CONTEXT_READY:
            pa_context_set_subscribe_callback(context, OnEvent, self);
            Run(pa_context_subscribe(context,
                                     static_cast<pa_subscription_mask_t>(
                                         PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SERVER),
                                     nullptr, nullptr));
            Run(pa_context_get_server_info(context, OnServerInfo, self));
            // Answers come in order: when the list ends, the default sink is known too.
            Run(pa_context_get_sink_info_list(context, OnSinkInfo, self));
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            self->lose();
            break;
        default:
            break;
        }
    }

    static void OnServerInfo(pa_context*, const pa_server_info* info, void* data) {
        auto* self = static_cast<Connection*>(data);
        if (info != nullptr) {
            std::lock_guard lock(self->mutex);
            self->defaultSink = info->default_sink_name != nullptr ? info->default_sink_name : "";
        }
        self->changed();
    }

    static void OnSinkInfo(pa_context*, const pa_sink_info* info, int endOfList, void* data) {
        auto* self = static_cast<Connection*>(data);
        if (endOfList != 0) {
            self->settle();
            return;
        }
        std::lock_guard lock(self->mutex);
        self->sinks[info->index] = {info->name != nullptr ? info->name : "",
                                    info->description != nullptr ? info->description : "",
                                    info->volume, info->channel_map};
    }

    static void OnEvent(pa_context* context, pa_subscription_event_type_t event,
                        std::uint32_t index, void* data) {
        auto* self = static_cast<Connection*>(data);
        const auto facility = event & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
        const auto type = event & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
        if (facility == PA_SUBSCRIPTION_EVENT_SERVER) {
            Run(pa_context_get_server_info(context, OnServerInfo, self));
        } else if (facility == PA_SUBSCRIPTION_EVENT_SINK && type == PA_SUBSCRIPTION_EVENT_REMOVE) {
            {
                std::lock_guard lock(self->mutex);
                self->sinks.erase(index);
            }
            self->changed();
        } else if (facility == PA_SUBSCRIPTION_EVENT_SINK) {
            Run(pa_context_get_sink_info_by_index(context, index, OnSinkInfo, self));
        }
    }

    const std::string clientName;
    const std::string server;
    // Called on the mainloop thread after the copy changed.
    const std::function<void()> changed;
    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    pa_time_event* retry = nullptr; // the next connection attempt, while one is due

    std::mutex mutex;
    std::condition_variable firstListDone;
    bool settled = false;                    // the first list arrived, or the connection failed
    std::map<std::uint32_t, SinkCopy> sinks; // by the server's sink index
    std::string defaultSink;
};

PulseMixer::PulseMixer(const std::string& clientName, const std::string& server)
    : receiver_(std::make_unique<QObject>())
    , connection_(std::make_unique<Connection>(clientName, server, [this] { postChange(); })) {
    connection_->start();
}

PulseMixer::~PulseMixer() = default;

void PulseMixer::postChange() {
    QMetaObject::invokeMethod(
        receiver_.get(), [this] { notifyChange(); }, Qt::QueuedConnection);
}

int PulseMixer::deviceCount() const {
    std::lock_guard lock(connection_->mutex);
    return static_cast<int>(connection_->sinks.size());
}

std::optional<MixerDevice> PulseMixer::device(int number) const {
    std::lock_guard lock(connection_->mutex);
    const auto sink = connection_->sinkAt(number);
    if (sink == connection_->sinks.end()) {
        return std::nullopt;
    }
    const bool isDefault = sink->second.name == connection_->defaultSink;
    return MixerDevice{sink->second.description,
                       isDefault ? kMasterVolumeTechnology : kOtherDeviceTechnology};
}

std::uint32_t PulseMixer::volume(int number) const {
    std::lock_guard lock(connection_->mutex);
    const auto sink = connection_->sinkAt(number);
    return sink == connection_->sinks.end() ? 0 : WordOf(sink->second);
}

void PulseMixer::setVolume(int number, std::uint32_t word) {
    std::uint32_t index = 0;
    pa_cvolume volume;
    {
        std::lock_guard lock(connection_->mutex);
        const auto sink = connection_->sinkAt(number);
        if (sink == connection_->sinks.end()) {
            return;
        }
        index = sink->first;
        volume = VolumeFor(sink->second, word);
        // Reads show the new volume at once; the server's change event confirms it.
        sink->second.volume = volume;
    }
    postChange();
    pa_threaded_mainloop_lock(connection_->loop);
    connection_->setSinkVolume(index, volume);
    pa_threaded_mainloop_unlock(connection_->loop);
}

} // namespace fbs
