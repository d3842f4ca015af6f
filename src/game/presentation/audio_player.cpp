/*
 * Prepares one audio source and starts it on request. `Awake` finds or adds the source and may put
 * a random track on it, which `Start` can then play. A list that does not pick randomly leaves the
 * clip alone, so it comes from the source itself or from `SetClip`.
 */
#include "game/presentation/audio_player.h"

#include <utility>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"

void AudioPlayer::Awake() {
    audioSource = GetComponent<engine::AudioSource>();
    if (!audioSource) {
        audioSource = GetGameObject().AddComponent<engine::AudioSource>();
    }
    if (audioList && audioList->pickRandomly && !audioList->tracks.empty()) {
        int last = static_cast<int>(audioList->tracks.size()) - 1;
        SetClip(engine::Random::Range(0, last));
    }
}

void AudioPlayer::Start() {
    if (playAtStart) {
        PlayAudio();
    }
}

void AudioPlayer::SetClip(engine::AudioClipPtr clip) {
    if (audioSource) {
        audioSource->SetClip(std::move(clip));
    }
}

void AudioPlayer::SetClip(int index) {
    if (!audioList || index < 0 || static_cast<size_t>(index) >= audioList->tracks.size()) {
        return;
    }
    SetClip(audioList->tracks[static_cast<size_t>(index)]);
}

void AudioPlayer::PlayAudio() {
    if (!audioSource) {
        return;
    }
    if (!audioList) {
        engine::Debug::LogWarning("AudioPlayer on \"" + GetGameObject().GetName() +
                                  "\" has no audio list to play; give it one in its scene.");
        return;
    }
    // Looping is read from the list at each play, so it follows the current `audioList` even when
    // the clip came from elsewhere.
    audioSource->SetLoop(audioList->isBgm);
    audioSource->Play();
}
