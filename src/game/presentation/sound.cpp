/*
 * Connects an effect's settings to an audio source: SetSource applies clip, volume and output,
 * then Play sets the pitch and restarts the source.
 */
#include "game/presentation/sound.h"

#include "engine/core/random.h"
#include "game/presentation/audio_manager.h"

namespace Halbrenn::Audio {

void Sound::SetSource(engine::AudioSource* newSource) {
    source = newSource;
    if (!newSource) {
        return;
    }
    newSource->SetClip(clip);
    newSource->SetVolume(volume);
    // The mixer group is read only here, so a manager that appears later does not change this
    // source's output.
    newSource->SetOutputAudioMixerGroup(AudioManager::Instance ? AudioManager::Instance->soundMixer
                                                               : nullptr);
}

void Sound::Play(float delay, bool checkIsPlaying, float newPitch) {
    engine::AudioSource* target = source.Get();
    if (!target) {
        return;
    }
    if (newPitch == 0.0f) {
        // With `pitch` 1 and `pitchVariance` 0.2, the result lies between 0.9 and 1.1.
        float half = pitchVariance / 2.0f;
        newPitch = pitch * (1.0f + engine::Random::Range(-half, half));
    }
    target->SetPitch(newPitch);
    if (checkIsPlaying && target->IsPlaying()) {
        return;
    }
    target->Stop();
    target->PlayDelayed(delay);
}

}  // namespace Halbrenn::Audio
