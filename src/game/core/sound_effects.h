#pragma once

#include <string>

/// The named sound effects as the folders below presentation play them (the storage and
/// economy operations play "bonus-add" and "bonus-remove"). The audio manager becomes the
/// player when it takes over as AudioManager::Instance; without a player nothing sounds,
/// as with AudioManager::PlaySound before any manager exists.
class SoundEffects {
public:
    /// Plays one named sound.
    using Player = void (*)(const std::string& name);

    /// Sets the player, or none with nullptr.
    static void SetPlayer(Player player);
    /// Plays the sound `name` through the player, if there is one.
    static void Play(const std::string& name);
};
