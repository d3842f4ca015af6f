#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

/// A backend that plays nothing but keeps time: each voice runs for its clip's length (divided
/// by its pitch) of real time, loops when asked, and remembers its gain, so headless runs and
/// tests see the same playing states as a real device.
class NullAudioBackend : public AudioBackend {
public:
    /// What the backend knows of one playing voice.
    struct Voice {
        VoiceId id = 0;         ///< the voice
        std::string clipName;   ///< the clip's name
        float length = 0.0f;    ///< the clip's length, seconds at pitch 1
        float gain = 0.0f;      ///< the gain last given, 0..1
        float pitch = 1.0f;     ///< the playback speed
        bool loop = false;      ///< repeats until stopped
        bool paused = false;    ///< held by Pause
        double position = 0.0;  ///< seconds of the clip played in the current pass
    };

    /// Opens the device (the null one always opens).
    bool Open(std::string& error) override;
    /// "null".
    std::string Name() const override { return "null"; }
    /// Reads the file's headers for its length; no samples are kept.
    AudioClipPtr LoadClip(const std::string& path) override;
    /// Starts a voice and records it.
    VoiceId Play(const AudioClip& clip, float gain, float pitch, bool loop) override;
    /// Changes a playing voice's gain, 0..1.
    void SetGain(VoiceId voice, float gain) override;
    /// Stops a voice.
    void Stop(VoiceId voice) override;
    /// Holds a voice.
    void Pause(VoiceId voice) override;
    /// Lets a held voice play on.
    void Resume(VoiceId voice) override;
    /// True while the voice plays or is held.
    bool IsPlaying(VoiceId voice) const override;
    /// Moves every voice that is not held on by `realSeconds` × its pitch; ends finished ones.
    void Advance(float realSeconds) override;

    /// The playing voice `voice`, or null when it has finished or was stopped.
    const Voice* FindVoice(VoiceId voice) const;
    /// The gain of a playing voice (0..1), or -1 when it is not playing.
    float VoiceGain(VoiceId voice) const;
    /// Every playing voice, oldest first.
    const std::vector<Voice>& Voices() const { return voices; }
    /// Number of plays started so far.
    int PlayCount() const { return playCount; }
    /// The clip name of every play started so far, in order (what a player would have heard).
    const std::vector<std::string>& Played() const { return played; }

private:
    Voice* Lookup(VoiceId voice);

    std::vector<Voice> voices;
    VoiceId nextVoice = 1;
    int playCount = 0;
    std::vector<std::string> played;
};

}  // namespace engine
