#pragma once

// Reading a recording from a sound file through libsndfile: WAV of any sample format (8-bit,
// 16-bit, 24-bit, 32-bit, float), FLAC, Ogg and the other formats it reads, at any rate, the
// channels mixed to one.

#include "core/hearing/Recording.h"

#include <filesystem>
#include <string>
#include <variant>

namespace fbs {

// Why a file gave no recording, in words that follow the file's name.
struct AudioFileError {
    std::string text;
};

// The longest stretch read; anything after it is not heard.
inline constexpr double kLongestRecordingSeconds = 600;

std::variant<Recording, AudioFileError> ReadAudioFile(const std::filesystem::path& path);

} // namespace fbs
