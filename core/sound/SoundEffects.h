#pragma once

// The short sounds that mark user actions. They are our own wave files, shipped in the
// program's media folder under the names the program has always used.

#include "core/sound/WavePlayer.h"

#include <filesystem>
#include <string_view>

namespace fbs {

inline constexpr std::string_view kDocumentSavedSound = "Utopia Close.WAV";
inline constexpr std::string_view kChordAddedSound = "Utopia Restore Up.WAV";
inline constexpr std::string_view kChordRemovedSound = "Utopia Open.WAV";
inline constexpr std::string_view kDiagnosticsTestSound = "The Microsoft Sound.WAV";

// Plays `fileName` from `mediaFolder` (the app passes its data folder + "media/") and returns
// at once; a missing file plays nothing.
void PlayWaveFile(WavePlayer& player, const std::filesystem::path& mediaFolder,
                  std::string_view fileName);

} // namespace fbs
