#pragma once

#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/scene.h"
#include "game/presentation/audio_manager.h"
#include "game/presentation/audio_player.h"
#include "game/presentation/sound_player.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

/// How a scene of the game gets its sound: the two mixers whose "Volume" the settings screen
/// controls (music and sound effects, each starting at the player's stored level in dB), the
/// audio manager with every named effect, and a music player.
class GameAudio {
public:
    /// The name of the music mixer.
    static constexpr const char* BGM_MIXER = "Music";
    /// The name of the sound-effect mixer.
    static constexpr const char* SE_MIXER = "Sounds";

    /// The music mixer of `system`; made on first use at `PlayerPrefsManager::MusicVolume` dB.
    static engine::AudioMixer& BgmMixer(engine::AudioSystem& system);
    /// The sound-effect mixer of `system`; made on first use at `SoundVolume` dB.
    static engine::AudioMixer& SeMixer(engine::AudioSystem& system);

    /// Adds a root object "AudioManager" to `scene` holding every effect of the SoundLibrary,
    /// sent to the sound-effect mixer. The first one made becomes the process's manager; those
    /// of later scenes remove themselves when the scene loads. Null when the world has no
    /// audio system.
    static AudioManager* AddAudioManager(engine::Scene& scene);
    /// Adds a root object "Music" to `scene` with an AudioPlayer of the music list, sent to the
    /// music mixer and playing when the scene starts. Null without an audio system.
    static AudioPlayer* AddMusicPlayer(engine::Scene& scene);

    /// The named effect every button press plays.
    static constexpr const char* CLICK = "click";
    /// The named effect a panel plays when it opens.
    static constexpr const char* PANEL_OPEN = "popup-open";

    /// Adds an audio source to `object` playing the SoundLibrary clip `clip` at `volume`
    /// (0..1), looping when `loop`, sent to the sound-effect mixer; it does not play until
    /// told. Null when the world has no audio system.
    static engine::AudioSource* AddEffectSource(engine::GameObject& object, const std::string& clip,
                                                float volume, bool loop);
    /// Makes every press of `button` play the effect CLICK.
    static void AddClickSound(engine::Button& button);
    /// Makes `panel` play PANEL_OPEN each time it is shown.
    static SoundPlayer* AddPanelSound(engine::GameObject& panel);
};
