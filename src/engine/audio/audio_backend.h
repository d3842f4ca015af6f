#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {

/// One play of a clip on a mixing channel; 0 means none. Ids are never reused, so a finished
/// voice stays finished even when its channel plays something else.
using VoiceId = uint64_t;

/// The sound device behind the AudioSystem. The SDL backend plays through SDL_mixer; the null
/// backend plays nothing but keeps time, so headless runs and tests behave the same.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// Opens the device; false (with the reason in `error`) when there is none.
    virtual bool Open(std::string& error) = 0;
    /// A short name for logs ("sdl", "null").
    virtual std::string Name() const = 0;
    /// Loads a WAV or OGG file; null (with an error logged) when it cannot be read.
    virtual AudioClipPtr LoadClip(const std::string& path) = 0;
    /// Starts `clip` at `gain` (0..1) and `pitch` (playback speed, 1 = as recorded), looping
    /// when asked; returns the voice, or 0 when it cannot play.
    virtual VoiceId Play(const AudioClip& clip, float gain, float pitch, bool loop) = 0;
    /// Changes a playing voice's gain (0..1).
    virtual void SetGain(VoiceId voice, float gain) = 0;
    /// Stops a voice; unknown or finished voices are ignored.
    virtual void Stop(VoiceId voice) = 0;
    /// Holds a voice where it is.
    virtual void Pause(VoiceId voice) = 0;
    /// Lets a held voice play on.
    virtual void Resume(VoiceId voice) = 0;
    /// True while the voice has not finished or been stopped (also while held).
    virtual bool IsPlaying(VoiceId voice) const = 0;
    /// `realSeconds` of real time have passed since the last call (once per frame).
    virtual void Advance(float realSeconds) { (void)realSeconds; }
};

}  // namespace engine
