#include "platform/PulseCapture.h"

#include <algorithm>
#include <chrono>
#include <pulse/error.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>
#include <pulse/simple.h>
#include <pulse/timeval.h>
#include <utility>

namespace fbs {

namespace {

// Short slices, so that a strum reaches the listener within a hundredth of a second.
constexpr double kSliceSeconds = 0.01;
// A listener that stops taking samples loses the oldest beyond this.
constexpr std::size_t kMostKept = static_cast<std::size_t>(AudioCapture::kSampleRate * 10);
constexpr auto kListingTime = std::chrono::seconds(2);

struct SourceListing {
    std::vector<CaptureSource> inputs;
    std::vector<CaptureSource> monitors; // what the computer plays, after the microphones
    std::string defaultName;
    int pending = 0;
    bool failed = false;
};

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

void serverListed(pa_context*, const pa_server_info* info, void* data) {
    auto* listing = static_cast<SourceListing*>(data);
    if (info != nullptr && info->default_source_name != nullptr)
        listing->defaultName = info->default_source_name;
    --listing->pending;
}

// Lists the sources with a connection of its own, waiting at most a moment for the server.
SourceListing listSources(const std::string& clientName, const std::string& server) {
    SourceListing listing;
    pa_mainloop* loop = pa_mainloop_new();
    pa_context* context = pa_context_new(pa_mainloop_get_api(loop), clientName.c_str());
    const auto deadline = std::chrono::steady_clock::now() + kListingTime;
    bool asked = false;
    if (pa_context_connect(context, server.empty() ? nullptr : server.c_str(),
                           PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) {
        while (std::chrono::steady_clock::now() < deadline) {
            const pa_context_state_t state = pa_context_get_state(context);
            if (!PA_CONTEXT_IS_GOOD(state)) {
                listing.failed = true;
                break;
            }
            if (state == PA_CONTEXT_READY && !asked) {
                asked = true;
                listing.pending = 2;
                pa_operation_unref(pa_context_get_server_info(context, serverListed, &listing));
                pa_operation_unref(
                    pa_context_get_source_info_list(context, sourceListed, &listing));
            }
            if (asked && listing.pending == 0)
                break;
            pa_mainloop_iterate(loop, 0, nullptr);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    pa_context_disconnect(context);
    pa_context_unref(context);
    pa_mainloop_free(loop);
    return listing;
}

} // namespace

PulseCapture::PulseCapture(std::string clientName, std::string server)
    : clientName_(std::move(clientName))
    , server_(std::move(server)) {}

PulseCapture::~PulseCapture() {
    stop();
}

std::vector<CaptureSource> PulseCapture::sources() {
    SourceListing listing = listSources(clientName_, server_);
    std::vector<CaptureSource> sources = std::move(listing.inputs);
    sources.insert(sources.end(), listing.monitors.begin(), listing.monitors.end());
    std::stable_partition(sources.begin(), sources.end(),
                          [&](const CaptureSource& s) { return s.name == listing.defaultName; });
    return sources;
}

bool PulseCapture::start(const std::string& source) {
    stop();
    const pa_sample_spec format{PA_SAMPLE_FLOAT32NE, static_cast<std::uint32_t>(kSampleRate), 1};
    pa_buffer_attr buffer{};
    buffer.maxlength = static_cast<std::uint32_t>(-1);
    buffer.fragsize = static_cast<std::uint32_t>(
        pa_usec_to_bytes(static_cast<pa_usec_t>(kSliceSeconds * PA_USEC_PER_SEC), &format));
    int error = 0;
    pa_simple* stream = pa_simple_new(
        server_.empty() ? nullptr : server_.c_str(), clientName_.c_str(), PA_STREAM_RECORD,
        source.empty() ? nullptr : source.c_str(), "Listening", &format, nullptr, &buffer, &error);
    std::lock_guard lock(mutex_);
    heard_.clear();
    if (stream == nullptr) {
        failure_ = std::string("cannot listen: ") + pa_strerror(error);
        return false;
    }
    failure_.clear();
    stopping_ = false;
    listening_ = true;
    reader_ = std::thread([this, stream] { read(stream); });
    return true;
}

void PulseCapture::read(void* opened) {
    auto* stream = static_cast<pa_simple*>(opened);
    std::vector<float> slice(static_cast<std::size_t>(kSampleRate * kSliceSeconds));
    while (!stopping_) {
        int error = 0;
        if (pa_simple_read(stream, slice.data(), slice.size() * sizeof(float), &error) < 0) {
            end(std::string("stopped listening: ") + pa_strerror(error));
            tellArrival();
            break;
        }
        {
            std::lock_guard lock(mutex_);
            heard_.insert(heard_.end(), slice.begin(), slice.end());
            if (heard_.size() > kMostKept)
                heard_.erase(heard_.begin(), heard_.begin() + static_cast<std::ptrdiff_t>(
                                                                  heard_.size() - kMostKept));
        }
        tellArrival();
    }
    pa_simple_free(stream);
}

void PulseCapture::end(const std::string& why) {
    std::lock_guard lock(mutex_);
    failure_ = why;
    listening_ = false;
}

void PulseCapture::stop() {
    stopping_ = true;
    if (reader_.joinable())
        reader_.join();
    listening_ = false;
    std::lock_guard lock(mutex_);
    heard_.clear();
}

std::vector<float> PulseCapture::take() {
    std::lock_guard lock(mutex_);
    return std::exchange(heard_, {});
}

bool PulseCapture::listening() const {
    return listening_;
}

std::string PulseCapture::failure() const {
    std::lock_guard lock(mutex_);
    return failure_;
}

} // namespace fbs
