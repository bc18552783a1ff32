/*
 * Hands the player the file's path inside the media folder.
 */
#include "core/sound/SoundEffects.h"

namespace fbs {

void PlayWaveFile(WavePlayer& player, const std::filesystem::path& mediaFolder,
                  std::string_view fileName) {
    player.play(mediaFolder / fileName);
}

} // namespace fbs
