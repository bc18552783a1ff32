/*
 * Plays one sound file at a time on a worker thread, giving way at once to a newer request. play()
 * stores the newest path and bumps a request counter under the mutex, then wakes the worker; paths
 * asked for while the worker is busy replace one another, so only the latest one is taken.
 * playFile() decodes the file into native 16-bit chunks of about 20 ms, writes them to a pa_simple
 * stream, and checks between chunks whether a newer request or shutdown has come, flushing the
 * stream's queued sound when it has.
 */
#include "platform/PulseWavePlayer.h"

#include <algorithm>
#include <chrono>
#include <pulse/simple.h>
#include <pulse/timeval.h>
#include <sndfile.h>
#include <vector>

namespace fbs {
namespace {

// Writes are this long, and PulseAudio is asked to hold no more ahead than a few of them,
// so that a newer sound cuts in within a few hundredths of a second.
constexpr double kChunkSeconds = 0.02;
// Becomes the stream's target length (tlength); at 44100 Hz stereo 16-bit, 0.06 s is 2646 frames,
// about 10584 bytes.
constexpr double kBufferedSeconds = 0.06;
// The tail wait sleeps in slices this long so a newer sound is noticed within about 10 ms; it
// never waits longer than kLongestTail, whatever latency the server reports.
constexpr auto kTailSlice = std::chrono::milliseconds(10);
constexpr auto kLongestTail = std::chrono::seconds(2);

// Owns a libsndfile read handle, which is null when the file cannot be opened or decoded.
struct SoundFile {
    explicit SoundFile(const std::filesystem::path& path)
        : handle(sf_open(path.c_str(), SFM_READ, &info)) {}
    ~SoundFile() {
        if (handle != nullptr) {
            sf_close(handle);
        }
    }
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    // Must stay declared before `handle`: members initialise in declaration order, and handle's
    // initialiser passes &info for sf_open to fill.
    SF_INFO info{};
    SNDFILE* handle;
};

struct PlaybackStream {
    PlaybackStream(const std::string& server, const std::string& client, const std::string& name,
                   const pa_sample_spec& format) {
        pa_buffer_attr buffer;
        // Each -1 asks the server for its default; only the target length is set here.
        buffer.maxlength = static_cast<std::uint32_t>(-1);
        buffer.tlength = static_cast<std::uint32_t>(
            pa_usec_to_bytes(static_cast<pa_usec_t>(kBufferedSeconds * PA_USEC_PER_SEC), &format));
        buffer.prebuf = static_cast<std::uint32_t>(-1);
        buffer.minreq = static_cast<std::uint32_t>(-1);
        buffer.fragsize = static_cast<std::uint32_t>(-1);
        // An empty server string becomes nullptr, the library's default server; pa_simple_new
        // returns null on failure, which the caller checks.
        handle = pa_simple_new(server.empty() ? nullptr : server.c_str(), client.c_str(),
                               PA_STREAM_PLAYBACK, nullptr, name.c_str(), &format, nullptr, &buffer,
                               nullptr);
    }
    ~PlaybackStream() {
        if (handle != nullptr) {
            pa_simple_free(handle);
        }
    }
    PlaybackStream(const PlaybackStream&) = delete;
    PlaybackStream& operator=(const PlaybackStream&) = delete;

    pa_simple* handle = nullptr;
};

// pa_simple_drain would wait out the whole server-side buffer with no way to give way to a
// newer sound; this waits as long as the server says the written sound still needs, in slices.
template <typename GiveWay> void LetTailPlay(pa_simple* stream, GiveWay giveWay) {
    // pa_simple_get_latency gives (pa_usec_t)-1 on failure; then there is no wait at all.
    const pa_usec_t left = pa_simple_get_latency(stream, nullptr);
    if (left == static_cast<pa_usec_t>(-1)) {
        return;
    }
    // For example, a reported latency of 80000 µs gives a deadline 80 ms ahead; anything above 2 s
    // is cut to 2 s.
    const auto deadline =
        std::chrono::steady_clock::now() +
        std::min<std::chrono::microseconds>(std::chrono::microseconds(left), kLongestTail);
    for (auto now = std::chrono::steady_clock::now(); now < deadline && !giveWay();
         now = std::chrono::steady_clock::now()) {
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(deadline - now, kTailSlice));
    }
}

} // namespace

// worker_ is declared last in the class, so the thread starts only after the mutex, flags and
// strings it reads exist.
PulseWavePlayer::PulseWavePlayer(std::string clientName, std::string server)
    : clientName_(std::move(clientName))
    , server_(std::move(server))
    , worker_([this] { run(); }) {}

// stopping_ is set under the lock so the worker's wait predicate sees it; superseded() then
// reports true, so playback ends after its current write or tail slice before join returns.
PulseWavePlayer::~PulseWavePlayer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
}

// A path not yet taken by the worker is replaced, and the counter change makes the sound now
// playing superseded.
void PulseWavePlayer::play(const std::filesystem::path& file) {
    {
        std::lock_guard lock(mutex_);
        pending_ = file;
        ++latestRequest_;
    }
    wake_.notify_one();
}

void PulseWavePlayer::run() {
    std::unique_lock lock(mutex_);
    while (true) {
        // The predicate also covers spurious wakeups; stopping_ is checked first, so a pending
        // path is dropped at shutdown.
        wake_.wait(lock, [this] { return stopping_ || pending_.has_value(); });
        if (stopping_) {
            return;
        }
        const std::filesystem::path file = std::move(*pending_);
        pending_.reset();
        // Read under the same lock that took the path, so any play() after this point changes
        // latestRequest_ and supersedes this playback.
        const std::uint64_t request = latestRequest_;
        // Unlocked while playing so play() never waits for decoding or the server.
        lock.unlock();
        playFile(file, request);
        lock.lock();
    }
}

bool PulseWavePlayer::superseded(std::uint64_t request) {
    std::lock_guard lock(mutex_);
    return stopping_ || request != latestRequest_;
}

void PulseWavePlayer::playFile(const std::filesystem::path& file, std::uint64_t request) {
    SoundFile sound(file);
    // Channel counts must fit PulseAudio's limit and the uint8 channel field of the sample spec.
    if (sound.handle == nullptr || sound.info.channels <= 0 ||
        sound.info.channels > static_cast<int>(PA_CHANNELS_MAX) || sound.info.samplerate <= 0) {
        return;
    }
    pa_sample_spec format;
    // sf_readf_short converts any source format to native-endian shorts, which is what S16NE
    // declares.
    format.format = PA_SAMPLE_S16NE;
    format.rate = static_cast<std::uint32_t>(sound.info.samplerate);
    format.channels = static_cast<std::uint8_t>(sound.info.channels);
    if (!pa_sample_spec_valid(&format)) {
        return;
    }
    PlaybackStream stream(server_, clientName_, file.filename().string(), format);
    if (stream.handle == nullptr) {
        return;
    }
    // At 44100 Hz this is 882 + 1 = 883 frames; the +1 keeps at least one frame for rates under 50
    // Hz, where the product truncates to 0.
    const auto framesPerChunk = static_cast<sf_count_t>(sound.info.samplerate * kChunkSeconds) + 1;
    std::vector<short> chunk(static_cast<std::size_t>(framesPerChunk * sound.info.channels));
    while (!superseded(request)) {
        const sf_count_t frames = sf_readf_short(sound.handle, chunk.data(), framesPerChunk);
        if (frames <= 0) {
            // Zero frames means the end of the file: the server's buffered tail is waited out in
            // slices instead of drained.
            LetTailPlay(stream.handle, [&] { return superseded(request); });
            break;
        }
        const auto bytes = static_cast<std::size_t>(frames * sound.info.channels) * sizeof(short);
        // On a write error the stream is abandoned without a flush; the destructor frees it.
        if (pa_simple_write(stream.handle, chunk.data(), bytes, nullptr) < 0) {
            return;
        }
    }
    // Only a superseded playback flushes, throwing away queued sound so the newer one starts
    // promptly.
    if (superseded(request)) {
        pa_simple_flush(stream.handle, nullptr);
    }
}

} // namespace fbs
