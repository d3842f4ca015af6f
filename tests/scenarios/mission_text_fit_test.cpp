// The mission's texts fit their places in the longest language: with the Italian texts every
// label and button caption of the ready card, the pause menu and the result screens is drawn
// inside its element (shrunk where it has to be), not wrapped into the card's edge.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "game/core/player_prefs_manager.h"
#include "mission_scenario.h"
#include "text_fit.h"

namespace {

TEST(MissionTextFitTest, EveryItalianTextOfTheMissionScreensFitsItsElement) {
    MissionRunner runner(scenario::Setup(scenario::Level()));
    PlayerPrefsManager::SetLocale("it");
    engine::Scene* scene = runner.App().GetWorld().Scenes().ActiveScene();
    for (const char* path : {"Mission Canvas/Start Screen", "Mission Canvas/Pause Menu",
                             "Mission Canvas/Mission Completed", "Mission Canvas/Mission Failed"}) {
        engine::GameObject* screen = scene->Find(path);
        ASSERT_NE(screen, nullptr) << path;
        screen->SetActive(true);
        runner.Step();
        int texts = 0;
        for (engine::Text* text : screen->GetComponentsInChildren<engine::Text>()) {
            if (text->GetText().empty()) {
                continue;
            }
            ++texts;
            EXPECT_EQ(scenario::Overflow(*text), "")
                << text->GetGameObject().GetName() << " on " << path;
        }
        EXPECT_GT(texts, 2) << path;
        screen->SetActive(false);
        runner.Step();
    }
    // The longest title is Italian indeed, and had to shrink to fit.
    engine::Text* title =
        scene->Find("Mission Canvas/Mission Completed/Panel/Title")->GetComponent<engine::Text>();
    EXPECT_EQ(title->GetText(), "Missione completata!");
    EXPECT_LT(title->ResolvedFontSize(), title->FontSize());
}

}  // namespace
