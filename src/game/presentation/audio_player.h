#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "game/presentation/scriptable_audio_list.h"

/// Plays a list of clips (background music or any other set) through the audio source on its
/// object, which it adds when the object has none. A music list loops.
class AudioPlayer : public engine::Component {
public:
    /// Scene setting: play as soon as the scene starts.
    bool playAtStart = false;
    /// Scene setting: the clips to play; may be unset.
    std::shared_ptr<const Halbrenn::Audio::ScriptableAudioList> audioList;
    /// The audio source on this object, found (or added) at creation.
    engine::AudioSource* audioSource = nullptr;

    /// Makes `clip` the source's clip.
    void SetClip(engine::AudioClipPtr clip);
    /// Makes track `index` of `audioList` the source's clip; nothing for an unset list or a
    /// track that does not exist.
    void SetClip(int index);
    /// Plays the source's clip, looping when `audioList` is music; nothing (a warning) without a
    /// list.
    void PlayAudio();

    /// Finds the source and, for a list that picks randomly, chooses its track.
    void Awake() override;
    /// Plays when `playAtStart` is set.
    void Start() override;
};
