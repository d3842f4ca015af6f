#pragma once

#include <string>

namespace engine {

class AudioMixer;

/// A bus of an AudioMixer that sources send their sound to. Each group has a volume level in
/// decibels; a source's gain is its own volume times the linear gain of its group and of every
/// group above it.
class AudioMixerGroup {
public:
    static constexpr float SILENCE_DB = -80.0f;  ///< at or below this level a group is silent
    static constexpr float MAX_DB = 20.0f;       ///< levels above this count as this

    /// A group called `name` of `mixer`, under `parent` (null for the master).
    AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent);

    /// The group's name ("Master", "Music", ...).
    const std::string& Name() const { return name; }
    /// The mixer the group belongs to.
    AudioMixer& Mixer() const { return *mixer; }
    /// The group above this one, or null for the master.
    AudioMixerGroup* Parent() const { return parent; }
    /// The group's own level, dB (0 = unchanged).
    float VolumeDb() const { return volumeDb; }
    /// Sets the group's own level, dB.
    void SetVolumeDb(float decibels);
    /// The linear gain of this group and every group above it (0..10).
    float Gain() const;

    /// A level in dB as a linear gain: 10^(dB / 20), 0 at or below -80 dB, capped at +20 dB.
    static float DecibelsToGain(float decibels);

private:
    AudioMixer* mixer;
    std::string name;
    AudioMixerGroup* parent;
    float volumeDb = 0.0f;
};

}  // namespace engine
