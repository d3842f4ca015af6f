#pragma once

#include <string>

#include "engine/audio/audio_clip.h"

namespace Halbrenn::Audio {

/// A named clip with its base pitch, as a scene lists it.
struct Audio {
    std::string name;           ///< the sound's name ("land", "switch", ...)
    engine::AudioClipPtr clip;  ///< the clip, or null
    float pitch = 1.0f;         ///< base playback speed, 1 = as recorded
};

}  // namespace Halbrenn::Audio
