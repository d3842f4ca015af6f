/*
 * Forwards each sound name to one replaceable function, dropping it while none is set.
 */
#include "game/core/sound_effects.h"

namespace {

SoundEffects::Player player = nullptr;

}  // namespace

void SoundEffects::SetPlayer(Player newPlayer) {
    player = newPlayer;
}

void SoundEffects::Play(const std::string& name) {
    if (player != nullptr) {
        player(name);
    }
}
