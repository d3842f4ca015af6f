/*
 * Connects the settings panel to the stored preferences, the audio mixers and the game's reset
 * actions. Start subscribes to the sliders and then loads the stored levels. From then on a moved
 * slider changes its mixer at once, but the level reaches the preferences only through
 * SaveSettings. Both resets run in two steps, with the popup calling the Confirm method.
 */
#include "game/menus/settings_manager.h"

#include "engine/app/url_opener.h"
#include "engine/core/debug.h"
#include "game/core/player_prefs_manager.h"
#include "game/core/utils.h"
#include "game/menus/main_screen_manager.h"
#include "game/presentation/audio_manager.h"

bool SettingsManager::DevMode = false;

void SettingsManager::Start() {
    if (engine::Slider* music = bgmVolumeSlider.Get()) {
        bgmSubscription = music->OnValueChanged.Subscribe([this](float v) { SetMusicVolume(v); });
    }
    if (engine::Slider* sound = seVolumeSlider.Get()) {
        seSubscription = sound->OnValueChanged.Subscribe([this](float v) { SetSoundVolume(v); });
    }
    LoadSettings();
}

void SettingsManager::OnDestroy() {
    // The slider callbacks hold a plain `this`, so they must be disconnected before this component
    // goes away.
    bgmSubscription.Reset();
    seSubscription.Reset();
}

void SettingsManager::LoadSettings() {
    if (engine::Slider* music = bgmVolumeSlider.Get()) {
        // Set without notifying, so the slider's subscribers are not called; the mixer is
        // therefore set explicitly on the next line, from the level the slider now holds.
        music->SetValueWithoutNotify(PlayerPrefsManager::MusicVolume());
        SetMusicVolume(music->Value());
    }
    if (engine::Slider* sound = seVolumeSlider.Get()) {
        sound->SetValueWithoutNotify(PlayerPrefsManager::SoundVolume());
        SetSoundVolume(sound->Value());
    }
    if (UIButton* training = btnTraining.Get()) {
        // A count of 0 means there is nothing to reset, so the button is enabled from 1 upwards.
        training->SetInteractable(PlayerPrefsManager::TrainingsCompleted() > 0);
    }
    if (UIButton* tutorial = btnEditorTutorial.Get()) {
        tutorial->SetInteractable(PlayerPrefsManager::EditorTutorialVersion() > 0);
    }
    if (engine::GameObject* dev = wrapperDevMode.Get()) {
        dev->SetActive(Utils::isUserAdmin());
    }
}

void SettingsManager::SaveSettings() {
    if (engine::Slider* music = bgmVolumeSlider.Get()) {
        PlayerPrefsManager::SetMusicVolume(music->Value());
    }
    if (engine::Slider* sound = seVolumeSlider.Get()) {
        PlayerPrefsManager::SetSoundVolume(sound->Value());
    }
}

void SettingsManager::SetMusicVolume(float value) {
    // Without a mixer the slider still moves and its level can still be saved; only the sound
    // stays as it is.
    if (BgmMixer != nullptr) {
        BgmMixer->SetFloat(engine::AudioMixer::VOLUME, value);
    }
}

void SettingsManager::SetSoundVolume(float value) {
    if (SeMixer != nullptr) {
        SeMixer->SetFloat(engine::AudioMixer::VOLUME, value);
    }
}

void SettingsManager::SwitchLanguage() {
    AudioManager::PlaySound("popup-open");
    if (Localization* texts = localization.Get()) {
        texts->ChangeLanguage();
    }
}

void SettingsManager::ResetTrainingProgress() {
    if (PopupConfirmation* popup = popupConfirmation.Get()) {
        // Nothing is reset here: the popup receives the action to run. Without a popup the request
        // is dropped, so no reset happens unasked.
        popup->Ask("confirm_reset_training", [this] { ConfirmResetTrainingProgress(); });
    }
}

void SettingsManager::ConfirmResetTrainingProgress() {
    // Stored before CheckActivations runs below, so the main screen is refreshed after the change
    // and not before it.
    PlayerPrefsManager::SetTrainingsCompleted(0);
    if (UIButton* training = btnTraining.Get()) {
        training->SetInteractable(false);
    }
    if (MainScreenManager* main = mainScreenManager.Get()) {
        main->CheckActivations();
    }
}

void SettingsManager::ResetEditorTutorialProgress() {
    if (PopupConfirmation* popup = popupConfirmation.Get()) {
        popup->Ask("confirm_reset_tutorial", [this] { ConfirmResetEditorTutorialProgress(); });
    }
}

void SettingsManager::ConfirmResetEditorTutorialProgress() {
    if (UIButton* tutorial = btnEditorTutorial.Get()) {
        tutorial->SetInteractable(false);
    }
    // Version 0 is also what LoadSettings reads as nothing to reset, so the button stays disabled
    // when the panel loads again.
    PlayerPrefsManager::SetEditorTutorialVersion(0);
}

void SettingsManager::OpenUrl(const std::string& url) {
    if (!engine::UrlOpener::Open(url)) {
        engine::Debug::LogWarning("The page " + url + " could not be opened.");
    }
}

void SettingsManager::SetDevMode(bool value) {
    // Assigned before the event, so a listener that reads DevMode sees the new value. The event is
    // raised on each call, even if the value is the same.
    DevMode = value;
    onDevModeChange.Invoke(value);
}
