// The settings as a player uses them from the main screen: the language switch re-translates
// every label at once, the levels chosen are kept across starts, and a reset runs only when
// the player confirms that very reset.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "game/core/const.h"
#include "game/presentation/game_audio.h"
#include "main_scene_fixture.h"

namespace {

constexpr const char* PANEL = "Main Canvas/Settings/Panel";

class SettingsScreenTest : public testing_support::MainSceneFixture {
protected:
    std::string At(const std::string& path) { return std::string(PANEL) + "/" + path; }
    void OpenSettings() {
        Tap("Main Canvas/Settings Button");
        ASSERT_TRUE(Shown("Main Canvas/Settings"));
    }
};

TEST_F(SettingsScreenTest, CheckTheLanguageSwitchTranslatesEveryLabelAtOnce) {
    Launch();
    OpenSettings();
    EXPECT_EQ(TextOf(At("Music Label")), "Music");
    EXPECT_EQ(TextOf(At("Title")), "Settings");
    EXPECT_EQ(TextOf("Main Canvas/Play Button/Text"), "Play");
    EXPECT_EQ(TextOf("Main Canvas/Top Bar/Medals/Caption"), "Medals");

    Tap(At("Language"));
    EXPECT_EQ(PlayerPrefsManager::Locale(), "it");
    // The panel's own labels, the panel title, the main screen under it and the bar.
    EXPECT_EQ(TextOf(At("Music Label")), "Musica");
    EXPECT_EQ(TextOf(At("Language/Text")), "Italiano");
    EXPECT_EQ(TextOf(At("Title")), "Impostazioni");
    EXPECT_EQ(TextOf("Main Canvas/Play Button/Text"), "Gioca");
    EXPECT_EQ(TextOf("Main Canvas/Top Bar/Medals/Caption"), "Medaglie");
    // A panel not shown yet follows when it opens.
    Tap(At("Back"));
    Tap("Main Canvas/Leaderboard Button");
    EXPECT_EQ(TextOf("Main Canvas/Leaderboard/Panel/Title"), "Classifica");
    Tap("Main Canvas/Leaderboard/Panel/Back");

    // And back: from the remembered keys, not from the translated texts.
    OpenSettings();
    Tap(At("Language"));
    EXPECT_EQ(PlayerPrefsManager::Locale(), "en");
    EXPECT_EQ(TextOf(At("Music Label")), "Music");
    EXPECT_EQ(TextOf("Main Canvas/Play Button/Text"), "Play");
}

TEST_F(SettingsScreenTest, CheckAVolumeChosenIsKeptAcrossStarts) {
    Launch();
    OpenSettings();
    // A fresh install: music at -10 dB, sounds at 0 dB.
    auto* music = ComponentAt<engine::Slider>(At("Music"));
    auto* sound = ComponentAt<engine::Slider>(At("Sound"));
    EXPECT_EQ(music->Value(), -10.0f);
    EXPECT_EQ(sound->Value(), 0.0f);
    music->SetValue(-25.0f);
    sound->SetValue(-6.0f);
    EXPECT_EQ(TextOf(At("Music Value")), "-25");
    auto* audio = app->GetWorld().GetSystem<engine::AudioSystem>();
    ASSERT_NE(audio, nullptr);
    float level = 0.0f;
    ASSERT_TRUE(GameAudio::BgmMixer(*audio).GetFloat(engine::AudioMixer::VOLUME, level));
    EXPECT_EQ(level, -25.0f);  // at once, while the slider moves
    Tap(At("Back"));

    Stop();
    Launch();
    audio = app->GetWorld().GetSystem<engine::AudioSystem>();
    ASSERT_TRUE(GameAudio::BgmMixer(*audio).GetFloat(engine::AudioMixer::VOLUME, level));
    EXPECT_EQ(level, -25.0f);
    ASSERT_TRUE(GameAudio::SeMixer(*audio).GetFloat(engine::AudioMixer::VOLUME, level));
    EXPECT_EQ(level, -6.0f);
    OpenSettings();
    EXPECT_EQ(ComponentAt<engine::Slider>(At("Music"))->Value(), -25.0f);
    EXPECT_EQ(ComponentAt<engine::Slider>(At("Sound"))->Value(), -6.0f);
}

TEST_F(SettingsScreenTest, CheckAResetRunsOnlyWhenThatResetIsConfirmed) {
    Launch();
    PlayerPrefsManager::SetTrainingsCompleted(6);
    PlayerPrefsManager::SetEditorTutorialVersion(2);
    Stop();
    Launch();
    ASSERT_TRUE(Shown("Main Canvas/Mission Box"));
    OpenSettings();
    EXPECT_TRUE(ComponentAt<engine::Button>(At("Reset Training"))->Interactable());

    // Asked, then cancelled: nothing changes.
    Tap(At("Reset Training"));
    ASSERT_TRUE(Shown("Main Canvas/Confirmation"));
    EXPECT_EQ(TextOf("Main Canvas/Confirmation/Panel/Question"),
              "Your training progress will start again from the first mission.");
    Tap("Main Canvas/Confirmation/Panel/Cancel");
    EXPECT_FALSE(Shown("Main Canvas/Confirmation"));
    EXPECT_EQ(PlayerPrefsManager::TrainingsCompleted(), 6);

    // The tutorial reset confirmed next runs the tutorial reset alone.
    Tap(At("Reset Tutorial"));
    Tap("Main Canvas/Confirmation/Panel/Confirm");
    EXPECT_EQ(PlayerPrefsManager::EditorTutorialVersion(), 0);
    EXPECT_EQ(PlayerPrefsManager::TrainingsCompleted(), 6);
    EXPECT_FALSE(ComponentAt<engine::Button>(At("Reset Tutorial"))->Interactable());
    EXPECT_TRUE(Shown(At("Reset Tutorial/Disabled")));

    // The training reset confirmed: the training starts again and the mission box goes.
    Tap(At("Reset Training"));
    Tap("Main Canvas/Confirmation/Panel/Confirm");
    EXPECT_EQ(PlayerPrefsManager::TrainingsCompleted(), 0);
    EXPECT_FALSE(ComponentAt<engine::Button>(At("Reset Training"))->Interactable());
    EXPECT_FALSE(Shown("Main Canvas/Mission Box"));
}

TEST_F(SettingsScreenTest, CheckOnlyAdministratorsSeeTheDeveloperControls) {
    Launch();
    OpenSettings();
    EXPECT_FALSE(Shown(At("Dev Mode")));
    Tap(At("Back"));
    user.role = Const::Roles::Admin;
    Launch();
    OpenSettings();
    EXPECT_TRUE(Shown(At("Dev Mode")));
}

}  // namespace
