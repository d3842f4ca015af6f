#include "game/presentation/game_audio.h"

#include "engine/core/world.h"
#include "game/core/player_prefs_manager.h"
#include "game/presentation/sound_library.h"

namespace {

engine::AudioMixer& MixerAt(engine::AudioSystem& system, const char* name, float decibels) {
    if (engine::AudioMixer* existing = system.FindMixer(name)) {
        return *existing;
    }
    engine::AudioMixer& mixer = system.CreateMixer(name);
    mixer.SetFloat(engine::AudioMixer::VOLUME, decibels);
    return mixer;
}

engine::AudioSystem* SystemOf(engine::Scene& scene) {
    return scene.GetWorld().GetSystem<engine::AudioSystem>();
}

}  // namespace

engine::AudioMixer& GameAudio::BgmMixer(engine::AudioSystem& system) {
    return MixerAt(system, BGM_MIXER, PlayerPrefsManager::MusicVolume());
}

engine::AudioMixer& GameAudio::SeMixer(engine::AudioSystem& system) {
    return MixerAt(system, SE_MIXER, PlayerPrefsManager::SoundVolume());
}

AudioManager* GameAudio::AddAudioManager(engine::Scene& scene) {
    engine::AudioSystem* system = SystemOf(scene);
    if (!system) {
        return nullptr;
    }
    // Built inactive so that the manager wakes with its settings in place.
    engine::GameObject* object = scene.CreateGameObject("AudioManager", nullptr, false);
    auto* manager = object->AddComponent<AudioManager>();
    manager->soundMixer = &SeMixer(*system).Master();
    // A copy that will only remove itself needs no clips.
    if (!AudioManager::Instance) {
        manager->sounds = SoundLibrary::LoadSounds(*system);
    }
    object->SetActive(true);
    return manager;
}

AudioPlayer* GameAudio::AddMusicPlayer(engine::Scene& scene) {
    engine::AudioSystem* system = SystemOf(scene);
    if (!system) {
        return nullptr;
    }
    engine::GameObject* object = scene.CreateGameObject("Music", nullptr, false);
    auto* source = object->AddComponent<engine::AudioSource>();
    source->SetOutputAudioMixerGroup(&BgmMixer(*system).Master());
    auto* player = object->AddComponent<AudioPlayer>();
    player->audioList = SoundLibrary::LoadMusic(*system);
    player->playAtStart = true;
    object->SetActive(true);
    return player;
}
