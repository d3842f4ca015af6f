#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"

namespace Halbrenn::Audio {

/// A list of clips an AudioPlayer plays: background music (looping) or any other set.
struct ScriptableAudioList {
    bool isBgm = false;                        ///< background music: the player loops it
    bool pickRandomly = false;                 ///< the player starts on a random track
    std::vector<engine::AudioClipPtr> tracks;  ///< the clips, in order
};

}  // namespace Halbrenn::Audio
