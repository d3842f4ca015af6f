#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer_group.h"
#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "game/presentation/sound.h"

/// The one sound-effect manager of the process. The first scene that holds one makes it
/// `Instance` and keeps its object across scene loads; copies in later scenes remove
/// themselves. At its creation it makes one audio source per configured sound ("SE_" + name,
/// under its own object), sending to `soundMixer`. Every play restarts the effect with a
/// slightly different random pitch.
class AudioManager : public engine::Component {
public:
    /// The most sounds a manager is meant to hold.
    static constexpr std::size_t MAX_SOUNDS = 255;

    /// Scene setting: the mixer group every effect source sends to (may be null).
    engine::AudioMixerGroup* soundMixer = nullptr;
    /// Scene setting: the named effects, in order.
    std::vector<Halbrenn::Audio::Sound> sounds;
    /// True while the live manager's sources exist (made once, by the first manager).
    static bool audioSetted;
    /// The one live manager, or null.
    static AudioManager* Instance;
    /// The manager's own transform, parent of the sources; null until set up.
    engine::Transform* soundSource = nullptr;

    /// Plays the effect called `name` on the live manager: after `delay` seconds (real time),
    /// at `newPitch` (0: a random pitch within the sound's band), or, with `checkIsPlaying`,
    /// not again while it still plays. An unknown name logs a warning and plays nothing.
    static void PlaySound(const std::string& name, float delay = 0.0f, bool checkIsPlaying = false,
                          float newPitch = 0.0f);
    /// Plays `sounds[index]` of the live manager in the same way.
    static void PlaySound(int index, float delay = 0.0f, bool checkIsPlaying = false,
                          float newPitch = 0.0f);
    /// True when `index` is 0 or above; otherwise logs "AudioManager: <audioType> <audioName>
    /// not found in its list." and returns false.
    static bool CheckIndex(const std::string& audioType, const std::string& audioName, int index);
    /// Stops the effect called `name`, or every effect when `name` is empty.
    static void StopSound(const std::string& name = "");
    /// The position of the first sound called `name` in the live manager, or -1.
    static int IndexOf(const std::string& name);

    /// Becomes `Instance` (kept across loads) or removes this later copy; makes the sources once.
    void Awake() override;
    /// Lets go of `Instance` when it is this one; its sources end with its object.
    void OnDestroy() override;

private:
    void SetUpSources();
};
