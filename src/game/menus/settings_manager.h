#pragma once

#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/subscription.h"
#include "engine/ui/scene_event.h"
#include "engine/ui/slider.h"
#include "game/presentation/localization.h"
#include "game/presentation/popup_confirmation.h"
#include "game/presentation/ui_button.h"

class MainScreenManager;

/// The settings panel: music and sound levels in decibels on their mixers, the language switch,
/// restarting the training or the editor tutorial (each asked first), web pages, and the
/// developer controls for administrators. What it stores lives in the local settings.
class SettingsManager : public engine::Component {
public:
    /// Scene setting: switches the language and translates the panel's labels.
    engine::Handle<Localization> localization;
    /// Scene setting: asks before a reset.
    engine::Handle<PopupConfirmation> popupConfirmation;
    /// Scene setting: refreshed after a training reset; may be empty.
    engine::Handle<MainScreenManager> mainScreenManager;
    /// Scene setting: the music's mixer, or null.
    engine::AudioMixer* BgmMixer = nullptr;
    /// Scene setting: the sound effects' mixer, or null.
    engine::AudioMixer* SeMixer = nullptr;
    /// Scene setting: the music level, dB (its range is the scene's).
    engine::Handle<engine::Slider> bgmVolumeSlider;
    /// Scene setting: the sound level, dB.
    engine::Handle<engine::Slider> seVolumeSlider;
    /// Scene setting: restarts the training.
    engine::Handle<UIButton> btnTraining;
    /// Scene setting: restarts the editor tutorial.
    engine::Handle<UIButton> btnEditorTutorial;
    /// Scene setting: the developer controls, shown to administrators only.
    engine::Handle<engine::GameObject> wrapperDevMode;
    /// Scene wiring: raised with the developer mode when it changes.
    engine::SceneEvent<bool> onDevModeChange;
    /// Developer mode; off at start, for the life of the process.
    static bool DevMode;

    /// Puts the stored levels on the sliders and mixers, enables the reset buttons that have
    /// something to reset, and shows the developer controls to administrators.
    void LoadSettings();
    /// Stores both sliders' levels.
    void SaveSettings();
    /// Sets the music mixer's "Volume" (dB).
    void SetMusicVolume(float value);
    /// Sets the sound mixer's "Volume" (dB).
    void SetSoundVolume(float value);
    /// Plays "popup-open" and switches to the next language; every label follows at once.
    void SwitchLanguage();
    /// Asks before restarting the training.
    void ResetTrainingProgress();
    /// Restarts the training: no training completed, the button disabled, the main screen's
    /// entries follow.
    void ConfirmResetTrainingProgress();
    /// Asks before restarting the editor tutorial.
    void ResetEditorTutorialProgress();
    /// Restarts the editor tutorial on the next visit of the editor.
    void ConfirmResetEditorTutorialProgress();
    /// Opens `url` in the desktop's web browser.
    void OpenUrl(const std::string& url);
    /// Sets the developer mode and raises onDevModeChange.
    void SetDevMode(bool value);

    void Start() override;
    void OnDestroy() override;

private:
    engine::Subscription bgmSubscription;
    engine::Subscription seSubscription;
};
