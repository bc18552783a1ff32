/*
 * Captures mono 32-bit float samples from a PulseAudio source into a ring buffer that another
 * thread drains with take(). Listing sources runs a short-lived plain main loop by hand on the
 * caller's thread. Listening runs a threaded main loop whose callbacks reach PulseCapture through
 * the thunks below. start() first tears down any earlier session, then connects the context and
 * the record stream under the loop lock, waking on signals from contextChanged and streamChanged.
 * mutex_ guards heard_ and failure_ between the loop thread and callers, while listening_ is
 * atomic.
 */
#include "platform/PulseCapture.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <pulse/error.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>
#include <pulse/timeval.h>
#include <utility>

namespace fbs {

namespace {

// Short slices, so that a strum reaches the listener within a hundredth of a second.
constexpr double kSliceSeconds = 0.01;
// Bounds the whole listing, connecting included; a slow server yields whatever arrived by then,
// without failed being set.
constexpr auto kListingTime = std::chrono::seconds(2);

// Filled by the two callbacks during listSources; pending counts the replies still due.
struct SourceListing {
    std::vector<CaptureSource> inputs;
    std::vector<CaptureSource> monitors; // what the computer plays, after the microphones
    std::string defaultName;
    int pending = 0;
    bool failed = false;
};

// Called once per source, then once more with eol set; an error ending (negative eol) also takes
// one off pending, so the wait still ends.
void sourceListed(pa_context*, const pa_source_info* info, int eol, void* data) {
    auto* listing = static_cast<SourceListing*>(data);
    if (eol != 0) {
        --listing->pending;
        return;
    }
    if (info == nullptr)
        return;
    (info->monitor_of_sink == PA_INVALID_INDEX ? listing->inputs : listing->monitors)
        .push_back({info->name, info->description ? info->description : ""});
}

// Always takes one off pending, even without info, so a failed server query cannot hold the wait
// open.
void serverListed(pa_context*, const pa_server_info* info, void* data) {
    auto* listing = static_cast<SourceListing*>(data);
    if (info != nullptr && info->default_source_name != nullptr)
        listing->defaultName = info->default_source_name;
    --listing->pending;
}

// Lists the sources with a connection of its own, waiting for the server's answers as they come
// and at most a moment in all.
SourceListing listSources(const std::string& clientName, const std::string& server) {
    SourceListing listing;
    // A plain main loop run by hand below, separate from the threaded loop that listening uses.
    const PulseMainLoop loop(pa_mainloop_new());
    const PulseContext context(pa_context_new(pa_mainloop_get_api(loop.get()), clientName.c_str()));
    const auto deadline = std::chrono::steady_clock::now() + kListingTime;
    // Keeps the two requests from going out again on later passes once the context is READY.
    bool asked = false;
    // An empty server string means the usual server; NOAUTOSPAWN means one that is not running is
    // never started.
    if (pa_context_connect(context.get(), server.empty() ? nullptr : server.c_str(),
                           PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) {
        while (std::chrono::steady_clock::now() < deadline) {
            const pa_context_state_t state = pa_context_get_state(context.get());
            // FAILED or TERMINATED ends the listing with failed set; the connecting states keep
            // the loop turning.
            if (!PA_CONTEXT_IS_GOOD(state)) {
                listing.failed = true;
                break;
            }
            if (state == PA_CONTEXT_READY && !asked) {
                asked = true;
                listing.pending = 2;
                // The operation handles are released at once; their callbacks still run and touch
                // only the listing.
                PulseOperation(pa_context_get_server_info(context.get(), serverListed, &listing));
                PulseOperation(
                    pa_context_get_source_info_list(context.get(), sourceListed, &listing));
            }
            // Both replies are in, so the loop stops early instead of waiting out the deadline.
            if (asked && listing.pending == 0)
                break;
            // Sleeps until the server answers, but never past the deadline.
            const auto left = std::chrono::duration_cast<std::chrono::microseconds>(
                deadline - std::chrono::steady_clock::now());
            // The prepare timeout is in microseconds, e.g. 1.5 s left gives 1500000; a deadline
            // already past is clamped to 0, so poll returns at once.
            if (pa_mainloop_prepare(
                    loop.get(), static_cast<int>(std::max<std::int64_t>(left.count(), 0))) < 0 ||
                pa_mainloop_poll(loop.get()) < 0 || pa_mainloop_dispatch(loop.get()) < 0) {
                listing.failed = true;
                break;
            }
        }
    }
    // Disconnects before the handles are freed; context is declared after loop, so its unref runs
    // first.
    pa_context_disconnect(context.get());
    return listing;
}

} // namespace

PulseCapture::PulseCapture(std::string clientName, std::string server)
    : clientName_(std::move(clientName))
    , server_(std::move(server)) {}

// stop() halts the loop thread before the members its callbacks use are destroyed.
PulseCapture::~PulseCapture() {
    stop();
}

// Inputs come before monitors, and stable_partition moves the default source to the front without
// reordering the rest. E.g. [mic, usb, monitor] with usb as default gives [usb, mic, monitor]. A
// failed listing still returns whatever arrived, possibly nothing.
std::vector<CaptureSource> PulseCapture::sources() {
    SourceListing listing = listSources(clientName_, server_);
    std::vector<CaptureSource> sources = std::move(listing.inputs);
    sources.insert(sources.end(), listing.monitors.begin(), listing.monitors.end());
    std::stable_partition(sources.begin(), sources.end(),
                          [&](const CaptureSource& s) { return s.name == listing.defaultName; });
    return sources;
}

namespace {

// Each thunk turns the userdata pointer back into the PulseCapture that connect() registered.
void contextChangedThunk(pa_context*, void* capture) {
    static_cast<PulseCapture*>(capture)->contextChanged();
}

void streamChangedThunk(pa_stream*, void* capture) {
    static_cast<PulseCapture*>(capture)->streamChanged();
}

void samplesReadyThunk(pa_stream*, std::size_t, void* capture) {
    static_cast<PulseCapture*>(capture)->samplesReady();
}

} // namespace

// Clears the reason too, so failure() speaks only of this attempt.
bool PulseCapture::start(const std::string& source) {
    stop();
    {
        std::lock_guard lock(mutex_);
        heard_.clear();
        failure_.clear();
    }
    loop_.reset(pa_threaded_mainloop_new());
    if (loop_ == nullptr || pa_threaded_mainloop_start(loop_.get()) < 0) {
        // end() records the reason; the stop() that follows frees a loop that was made but did not
        // start.
        end("cannot listen: the sound server's main loop does not start");
        stop();
        return false;
    }
    // connect() waits on the loop's signal, which requires holding this lock;
    // pa_threaded_mainloop_wait lets it go while waiting.
    pa_threaded_mainloop_lock(loop_.get());
    const bool connected = connect(source);
    pa_threaded_mainloop_unlock(loop_.get());
    if (!connected)
        stop(); // failure() keeps the reason
    return connected;
}

namespace {

// With the main loop locked: waits on the loop until `stateNow()` is `ready`; false as soon as
// it can no longer become so.
template <typename State, typename StateNow, typename IsGood>
bool waitUntilReady(pa_threaded_mainloop* loop, StateNow stateNow, State ready, IsGood isGood) {
    // Rereads the state after every wake-up, since a signal may come from either callback; a state
    // that can no longer reach ready gives false.
    for (State state = stateNow(); state != ready; state = stateNow()) {
        if (!isGood(state))
            return false;
        pa_threaded_mainloop_wait(loop);
    }
    return true;
}

} // namespace

// With the main loop locked: the context, then the record stream; waits until both are ready
// or have failed, and says why they failed.
bool PulseCapture::connect(const std::string& source) {
    // A fresh context for each start(); the previous one was released by stop().
    context_.reset(pa_context_new(pa_threaded_mainloop_get_api(loop_.get()), clientName_.c_str()));
    pa_context_set_state_callback(context_.get(), contextChangedThunk, this);
    const bool contextReady =
        pa_context_connect(context_.get(), server_.empty() ? nullptr : server_.c_str(),
                           PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0 &&
        waitUntilReady(
            loop_.get(), [this] { return pa_context_get_state(context_.get()); }, PA_CONTEXT_READY,
            [](pa_context_state_t state) { return PA_CONTEXT_IS_GOOD(state); });
    if (!contextReady)
        return refuse();
    // One float channel at kSampleRate; the null channel map leaves the layout to the server.
    const pa_sample_spec format{PA_SAMPLE_FLOAT32NE, static_cast<std::uint32_t>(kSampleRate), 1};
    stream_.reset(pa_stream_new(context_.get(), "Listening", &format, nullptr));
    pa_stream_set_state_callback(stream_.get(), streamChangedThunk, this);
    pa_stream_set_read_callback(stream_.get(), samplesReadyThunk, this);
    // A maxlength of -1 keeps the server's default, and fragsize asks for one slice per delivery.
    // For a rate of 48000 Hz, that is 480 frames of 4 bytes, or 1920 bytes.
    pa_buffer_attr buffer{};
    buffer.maxlength = static_cast<std::uint32_t>(-1);
    buffer.fragsize = static_cast<std::uint32_t>(
        pa_usec_to_bytes(static_cast<pa_usec_t>(kSliceSeconds * PA_USEC_PER_SEC), &format));
    // A chosen microphone is never swapped for another behind the user's back.
    const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY |
                                                      (source.empty() ? 0 : PA_STREAM_DONT_MOVE));
    // An empty source passes null, so the server's default is recorded, and without DONT_MOVE the
    // stream may follow a new default.
    const bool streamReady =
        pa_stream_connect_record(stream_.get(), source.empty() ? nullptr : source.c_str(), &buffer,
                                 flags) >= 0 &&
        waitUntilReady(
            loop_.get(), [this] { return pa_stream_get_state(stream_.get()); }, PA_STREAM_READY,
            [](pa_stream_state_t state) { return PA_STREAM_IS_GOOD(state); });
    if (!streamReady)
        return refuse();
    // Set only now, so state changes while connecting never call end() over the reason refuse()
    // gives.
    listening_ = true;
    return true;
}

// pa_strerror turns the context's last error code into the text that failure() reports.
bool PulseCapture::refuse() {
    end(std::string("cannot listen: ") + pa_strerror(pa_context_errno(context_.get())));
    return false;
}

// Every state change signals the loop to wake waitUntilReady; only once listening does a bad state
// end it with a reason.
void PulseCapture::contextChanged() {
    const pa_context_state_t state = pa_context_get_state(context_.get());
    if (listening_ && !PA_CONTEXT_IS_GOOD(state)) {
        end(std::string("stopped listening: ") + pa_strerror(pa_context_errno(context_.get())));
        tellArrival();
    }
    pa_threaded_mainloop_signal(loop_.get(), 0);
}

// When the server itself goes, the context is bad too, and contextChanged gives that reason
// instead.
void PulseCapture::streamChanged() {
    const pa_stream_state_t state = pa_stream_get_state(stream_.get());
    // With the server still there, a stream that fails has lost its source.
    if (listening_ && !PA_STREAM_IS_GOOD(state) &&
        PA_CONTEXT_IS_GOOD(pa_context_get_state(context_.get()))) {
        end("stopped listening: the input has gone (unplugged or switched off)");
        tellArrival();
    }
    pa_threaded_mainloop_signal(loop_.get(), 0);
}

// Drains every fragment readable now, appending under the mutex and dropping outside it; bytes /
// sizeof(float) counts samples, e.g. 1920 bytes give 480.
void PulseCapture::samplesReady() {
    const void* data = nullptr;
    std::size_t bytes = 0;
    while (pa_stream_readable_size(stream_.get()) > 0 &&
           pa_stream_peek(stream_.get(), &data, &bytes) == 0 && bytes > 0) {
        // A hole in the stream (data null) is heard as silence.
        {
            std::lock_guard lock(mutex_);
            heard_.append(static_cast<const float*>(data), bytes / sizeof(float));
        }
        // Each successful peek, holes included, needs a drop before the next fragment can be
        // peeked.
        pa_stream_drop(stream_.get());
    }
    // Runs once per callback, after the whole drain, not once per fragment.
    tellArrival();
}

// A later end() replaces an earlier reason; listening_ falls in the same locked step.
void PulseCapture::end(const std::string& why) {
    std::lock_guard lock(mutex_);
    failure_ = why;
    listening_ = false;
}

// Each step checks its handle, so calling stop() twice, or before any start(), only clears heard_.
void PulseCapture::stop() {
    listening_ = false;
    // Stopping joins the loop's thread, so this must not be called from one of its callbacks.
    if (loop_ != nullptr)
        pa_threaded_mainloop_stop(loop_.get());
    // With the loop stopped nothing calls back any more.
    if (stream_ != nullptr) {
        pa_stream_set_state_callback(stream_.get(), nullptr, nullptr);
        pa_stream_set_read_callback(stream_.get(), nullptr, nullptr);
        pa_stream_disconnect(stream_.get());
        stream_.reset();
    }
    if (context_ != nullptr) {
        pa_context_set_state_callback(context_.get(), nullptr, nullptr);
        pa_context_disconnect(context_.get());
        context_.reset();
    }
    // The loop goes last, after the stream and the context it served.
    loop_.reset();
    std::lock_guard lock(mutex_);
    // failure_ is kept, so a caller can still read why listening ended.
    heard_.clear();
}

// Hands over everything heard since the last take, emptying the ring in one locked step.
std::vector<float> PulseCapture::take() {
    std::lock_guard lock(mutex_);
    return heard_.takeAll();
}

// An atomic read without the mutex; it turns false on end() or stop().
bool PulseCapture::listening() const {
    return listening_;
}

std::string PulseCapture::failure() const {
    std::lock_guard lock(mutex_);
    return failure_;
}

} // namespace fbs
