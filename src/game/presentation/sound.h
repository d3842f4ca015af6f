#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "game/presentation/audio.h"

namespace Halbrenn::Audio {

/// A named sound effect of the audio manager: its clip, volume and pitch band, and the audio
/// source made for it.
struct Sound : public Audio {
    float pitchVariance = 0.0f;                  ///< total width of the random pitch band
    float volume = 1.0f;                         ///< the source's volume, 0..1
    engine::Handle<engine::AudioSource> source;  ///< the source made for it; empty until set

    /// Takes `newSource` as its source and gives it the clip, the volume and the audio
    /// manager's sound mixer group as its output.
    void SetSource(engine::AudioSource* newSource);
    /// Restarts the effect after `delay` seconds of real time at `newPitch` (0: `pitch` moved by
    /// a random share within ±`pitchVariance` / 2). With `checkIsPlaying`, a play that is still
    /// running goes on (only its pitch changes). Without a source nothing happens.
    void Play(float delay, bool checkIsPlaying, float newPitch);
};

}  // namespace Halbrenn::Audio
