#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

class AudioMixerGroup;
class AudioSystem;

/// Plays a clip from a scene object through the world's AudioSystem. Its gain is its volume
/// times the gain of its output mixer group and the groups above it; changes of either reach
/// a playing sound within the frame. Audio runs on real time: the time scale does not slow it
/// and delayed plays wait real seconds. Deactivating the object stops the source.
class AudioSource : public Component {
public:
    /// A source without a clip.
    AudioSource() = default;
    ~AudioSource() override;
    /// A source of `clip` that plays each time it is activated when `playOnAwake` is true.
    explicit AudioSource(AudioClipPtr clip, bool playOnAwake = false);

    /// The clip Play uses, or null.
    const AudioClipPtr& Clip() const { return clip; }
    /// Sets the clip for the next Play (a playing sound goes on).
    void SetClip(AudioClipPtr value) { clip = std::move(value); }
    /// The source's own volume, 0..1.
    float Volume() const { return volume; }
    /// Sets the volume (clamped to 0..1); a playing sound follows at once.
    void SetVolume(float value);
    /// Playback speed, 1 = as recorded (also raises or lowers the tone); used from the next
    /// play on, clamped to 0.1..4 when played.
    float Pitch() const { return pitch; }
    /// Sets the playback speed for the next play.
    void SetPitch(float value) { pitch = value; }
    /// True when Play repeats the clip until stopped.
    bool Loop() const { return loop; }
    /// Makes Play repeat the clip (from the next play on).
    void SetLoop(bool value) { loop = value; }
    /// True when the source plays its clip each time it becomes active and enabled.
    bool PlayOnAwake() const { return playOnAwake; }
    /// Sets whether the source plays when it becomes active and enabled.
    void SetPlayOnAwake(bool value) { playOnAwake = value; }
    /// The mixer group the source sends to, or null (straight to the device).
    AudioMixerGroup* OutputAudioMixerGroup() const { return output; }
    /// Sends the source to `group` (may be null).
    void SetOutputAudioMixerGroup(AudioMixerGroup* group) { output = group; }

    /// Stops the clip if it plays and starts it from the beginning.
    void Play();
    /// Like Play, after `seconds` of real time; IsPlaying is true while it waits.
    void PlayDelayed(float seconds);
    /// Plays `clip` once on top of whatever plays, at volume × `volumeScale` (no loop).
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);
    /// Stops the clip, every one-shot and a waiting delayed play.
    void Stop();
    /// Holds every sound of the source where it is.
    void Pause();
    /// Lets held sounds play on.
    void UnPause();
    /// True while a sound of the source plays (not while held) or a delayed play waits.
    bool IsPlaying() const;
    /// True while held by Pause.
    bool IsPaused() const { return paused; }
    /// The gain a sound of volume scale 1 gets: volume × the output groups' gain, 0..1.
    float EffectiveGain() const;

    /// Runs a delayed play that is due at `realTime` (seconds) and forgets finished sounds
    /// (the AudioSystem calls this once per frame).
    void Refresh(double realTime);
    /// Sends changed gains to the playing sounds (the AudioSystem calls this once per frame).
    void ApplyGain();

    /// Joins the AudioSystem's per-frame work and plays the clip when PlayOnAwake is set.
    void OnEnable() override;
    /// Stops every sound of the source and leaves the per-frame work.
    void OnDisable() override;

private:
    struct Voice {
        VoiceId id = 0;
        AudioClipPtr clip;
        float volumeScale = 1.0f;
        float appliedGain = -1.0f;
    };

    AudioSystem* System(bool reportMissing = true);
    void StartClip();
    bool IsVoicePlaying(const Voice& voice) const;
    void ForEachVoice(void (AudioBackend::*call)(VoiceId));

    AudioClipPtr clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    bool paused = false;
    bool warnedNoSystem = false;
    AudioMixerGroup* output = nullptr;
    AudioSystem* system = nullptr;
    Voice main;
    std::vector<Voice> oneShots;
    std::optional<double> delayedStart;
};

}  // namespace engine
