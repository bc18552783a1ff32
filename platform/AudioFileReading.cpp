#include "platform/AudioFileReading.h"

#include <algorithm>
#include <cmath>
#include <sndfile.h>

namespace fbs {

namespace {

constexpr sf_count_t kChunkFrames = 4096;
constexpr float kLoudestSample = 2;

struct OpenSoundFile {
    explicit OpenSoundFile(const std::filesystem::path& path)
        : handle(sf_open(path.c_str(), SFM_READ, &info)) {}
    ~OpenSoundFile() {
        if (handle != nullptr)
            sf_close(handle);
    }
    OpenSoundFile(const OpenSoundFile&) = delete;
    OpenSoundFile& operator=(const OpenSoundFile&) = delete;

    SF_INFO info{};
    SNDFILE* handle;
};

// A damaged floating-point file may hold samples that are no number (silence, then) or
// infinitely loud (full scale, heard as clipping).
float playable(float sample) {
    if (std::isnan(sample))
        return 0;
    return std::clamp(sample, -kLoudestSample, kLoudestSample);
}

// Reads chunk by chunk, so that a header claiming more frames than the file holds costs
// nothing, and mixes each frame's channels.
std::vector<float> mixedSamples(OpenSoundFile& file, sf_count_t longest) {
    const auto channels = static_cast<std::size_t>(file.info.channels);
    std::vector<float> chunk(static_cast<std::size_t>(kChunkFrames) * channels);
    std::vector<float> samples;
    sf_count_t frames = 0;
    while (static_cast<sf_count_t>(samples.size()) < longest &&
           (frames = sf_readf_float(file.handle, chunk.data(), kChunkFrames)) > 0) {
        for (sf_count_t frame = 0; frame < frames; ++frame) {
            float sum = 0;
            for (std::size_t c = 0; c < channels; ++c)
                sum += chunk[static_cast<std::size_t>(frame) * channels + c];
            samples.push_back(playable(sum / static_cast<float>(channels)));
        }
    }
    if (static_cast<sf_count_t>(samples.size()) > longest)
        samples.resize(static_cast<std::size_t>(longest));
    return samples;
}

} // namespace

std::variant<Recording, AudioFileError> ReadAudioFile(const std::filesystem::path& path) {
    OpenSoundFile file(path);
    if (file.handle == nullptr) {
        return AudioFileError{std::string("cannot read it as a recording: ") +
                              sf_strerror(nullptr)};
    }
    if (file.info.channels < 1 || file.info.samplerate < 1)
        return AudioFileError{"it holds no sound channels"};
    // Samples come scaled to -1..1; those of a floating-point file beyond full scale are kept,
    // so that such loudness is heard as clipping rather than hidden.
    Recording recording;
    recording.sampleRate = file.info.samplerate;
    recording.samples = mixedSamples(
        file, static_cast<sf_count_t>(kLongestRecordingSeconds * file.info.samplerate));
    if (recording.samples.empty())
        return AudioFileError{"it holds no sound"};
    return recording;
}

} // namespace fbs
