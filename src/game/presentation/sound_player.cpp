/*
 * Plays one named effect on enabling and another on disabling, skipping whichever name is empty.
 */
#include "game/presentation/sound_player.h"

#include "game/presentation/audio_manager.h"

void SoundPlayer::OnEnable() {
    if (!soundOnEnable.empty()) {
        AudioManager::PlaySound(soundOnEnable);
    }
}

void SoundPlayer::OnDisable() {
    if (!soundOnDisable.empty()) {
        AudioManager::PlaySound(soundOnDisable);
    }
}
