/*
 * Turns a sound's name or index into a play call on the source made for it. `Awake` claims
 * `Instance`, registers the player that `SoundEffects` calls and builds the sources; the static
 * calls then work through `Instance` and play nothing while it is null. `OnDestroy` gives up the
 * claim so that a later manager can take over.
 */
#include "game/presentation/audio_manager.h"
#include "game/core/sound_effects.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

bool AudioManager::audioSetted = false;
AudioManager* AudioManager::Instance = nullptr;

namespace {

// The flag is shared by all callers, so only the first request without a manager is logged,
// whichever sound it names.
void WarnNoManager(const std::string& what) {
    static bool warned = false;
    if (!warned) {
        warned = true;
        engine::Debug::LogWarning("AudioManager: no audio manager is running, so " + what +
                                  " is not played. Add one to the first scene.");
    }
}

engine::GameObject& RootOf(engine::GameObject& object) {
    engine::GameObject* root = &object;
    while (root->Parent()) {
        root = root->Parent();
    }
    return *root;
}

}  // namespace

void AudioManager::Awake() {
    if (Instance && Instance != this) {
        // Leaves before touching the shared state: a copy must not replace the registered player
        // or build sources while another manager is live.
        engine::GameObject::Destroy(&GetGameObject());
        return;
    }
    Instance = this;
    // The layers below presentation play their sounds through this manager.
    SoundEffects::SetPlayer([](const std::string& name) { PlaySound(name); });
    // The chain of parents is climbed first, so the topmost object is the one handed over to be
    // kept.
    GetGameObject().GetScene().GetWorld().Scenes().DontDestroyOnLoad(&RootOf(GetGameObject()));
    if (!audioSetted) {
        SetUpSources();
        audioSetted = true;
    }
}

void AudioManager::SetUpSources() {
    soundSource = &GetTransform();
    engine::GameObject& owner = GetGameObject();
    for (Halbrenn::Audio::Sound& sound : sounds) {
        engine::GameObject* object = owner.GetScene().CreateGameObject("SE_" + sound.name, &owner);
        sound.SetSource(object->AddComponent<engine::AudioSource>());
    }
}

void AudioManager::OnDestroy() {
    // A copy removed by `Awake` ends here too; without this test it would clear the live manager's
    // registration.
    if (Instance == this) {
        Instance = nullptr;
        SoundEffects::SetPlayer(nullptr);
        // The sources were children of this object and end with it: the next manager makes
        // its own.
        audioSetted = false;
    }
}

int AudioManager::IndexOf(const std::string& name) {
    if (!Instance) {
        return -1;
    }
    for (std::size_t i = 0; i < Instance->sounds.size(); ++i) {
        if (Instance->sounds[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool AudioManager::CheckIndex(const std::string& audioType, const std::string& audioName,
                              int index) {
    if (index >= 0) {
        return true;
    }
    engine::Debug::LogWarning("AudioManager: " + audioType + " " + audioName +
                              " not found in its list.");
    return false;
}

void AudioManager::PlaySound(const std::string& name, float delay, bool checkIsPlaying,
                             float newPitch) {
    if (!Instance) {
        WarnNoManager("the sound " + name);
        return;
    }
    int index = IndexOf(name);
    if (!CheckIndex("Sound", name, index)) {
        return;
    }
    Instance->sounds[static_cast<std::size_t>(index)].Play(delay, checkIsPlaying, newPitch);
}

void AudioManager::PlaySound(int index, float delay, bool checkIsPlaying, float newPitch) {
    if (!Instance) {
        WarnNoManager("sound number " + std::to_string(index));
        return;
    }
    // The upper bound is tested here because `CheckIndex` rejects only negative values; passing it
    // -1 just logs the warning. With 3 sounds, index 3 ends here.
    if (index < 0 || static_cast<std::size_t>(index) >= Instance->sounds.size()) {
        CheckIndex("Sound", "number " + std::to_string(index), -1);
        return;
    }
    Instance->sounds[static_cast<std::size_t>(index)].Play(delay, checkIsPlaying, newPitch);
}

void AudioManager::StopSound(const std::string& name) {
    if (!Instance) {
        return;
    }
    // Goes on after a match, so sounds sharing a name all stop, although `PlaySound` by name
    // reaches only the first of them.
    for (Halbrenn::Audio::Sound& sound : Instance->sounds) {
        if (name.empty() || name == sound.name) {
            if (engine::AudioSource* source = sound.source.Get()) {
                source->Stop();
            }
        }
    }
}
