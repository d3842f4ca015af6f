/*
 * Builds a scene's audio objects in code and routes them to two mixers, one for music and one for
 * effects. The mixers are looked up by name and made on first use, so later callers share them.
 * Without an `AudioSystem` in the world, no manager, music player or effect source is made and
 * null is returned.
 */
#include "game/presentation/game_audio.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "game/core/player_prefs_manager.h"
#include "game/presentation/sound_library.h"

namespace {

// `decibels` applies only to a mixer made here; an existing one keeps its current volume, so a
// later call does not undo a change made since.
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
    // When a manager is already live, this points to a copy whose removal `Awake` has requested;
    // the live one is `AudioManager::Instance`.
    return manager;
}

AudioPlayer* GameAudio::AddMusicPlayer(engine::Scene& scene) {
    engine::AudioSystem* system = SystemOf(scene);
    if (!system) {
        return nullptr;
    }
    // Inactive until the list is set: `AudioPlayer::Awake` draws its random track from `audioList`
    // and would find it null otherwise.
    engine::GameObject* object = scene.CreateGameObject("Music", nullptr, false);
    // Added here because `AudioPlayer::Awake` would otherwise add a source of its own, without the
    // music mixer as its output.
    auto* source = object->AddComponent<engine::AudioSource>();
    source->SetOutputAudioMixerGroup(&BgmMixer(*system).Master());
    auto* player = object->AddComponent<AudioPlayer>();
    player->audioList = SoundLibrary::LoadMusic(*system);
    player->playAtStart = true;
    object->SetActive(true);
    return player;
}

engine::AudioSource* GameAudio::AddEffectSource(engine::GameObject& object, const std::string& clip,
                                                float volume, bool loop) {
    engine::AudioSystem* system = SystemOf(object.GetScene());
    if (!system) {
        return nullptr;
    }
    auto* source = object.AddComponent<engine::AudioSource>();
    source->SetClip(SoundLibrary::Clip(*system, clip));
    source->SetVolume(volume);
    source->SetLoop(loop);
    source->SetOutputAudioMixerGroup(&SeMixer(*system).Master());
    return source;
}

void GameAudio::AddClickSound(engine::Button& button) {
    // The manager is looked up at each click, so the button can be built before a manager exists.
    button.OnClick.AddListener([] { AudioManager::PlaySound(CLICK); });
}

SoundPlayer* GameAudio::AddPanelSound(engine::GameObject& panel) {
    auto* player = panel.AddComponent<SoundPlayer>();
    player->soundOnEnable = PANEL_OPEN;
    return player;
}
