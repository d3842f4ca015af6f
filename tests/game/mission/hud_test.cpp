/*
 * Checks the pause menu, the ships bar, the rewards panel, the sentinel's alert and the
 * scene-change flag against a mission scene that the shared fixture builds. The tests set
 * GameManager::FromEditor or the config before LoadMission where the outcome depends on them, then
 * add the objects under test to the active scene. They drive these by direct calls or by flying
 * the ship along a drawn route, and read the result from public fields, static flags and event
 * listeners.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/physics/physics_settings.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/const.h"
#include "game/core/scene_change.h"
#include "game/mission/mission_fixture.h"
#include "game/mission/pause_manager.h"
#include "game/mission/rewards_panel.h"
#include "game/mission/spaceships_indicator.h"
#include "game/objects/sentinel.h"

namespace {

using engine::Vec2;

class HudTest : public mission_test::MissionFixture {
protected:
    // A pause menu, hidden as the scene has it, with a wrapper of six buttons.
    PauseManager* MakePauseMenu() {
        // Needs a loaded scene. The wrapper hangs below the hidden menu, so the buttons can be
        // active themselves and still not be shown until the menu is.
        engine::Scene& scene = *world.Scenes().ActiveScene();
        engine::GameObject* menu = scene.CreateGameObject("Pause", nullptr, false);
        engine::GameObject* wrapper = scene.CreateGameObject("Buttons", menu);
        for (int i = 0; i < 6; ++i) {
            scene.CreateGameObject("Button " + std::to_string(i), wrapper);
        }
        PauseManager* pause = menu->AddComponent<PauseManager>();
        pause->buttonsWrapper = wrapper;
        return pause;
    }
    // Reads each button's own flag, which does not depend on the menu above it. The search starts
    // at index 1, so child 0 takes no part in the comparison; with children 1, 3 and 4 active the
    // result is {1, 3, 4}.
    static std::vector<int> ShownButtons(const PauseManager& pause) {
        std::vector<int> shown;
        const auto& children = pause.buttonsWrapper->Children();
        for (size_t i = 1; i < children.size(); ++i) {
            if (children[i]->ActiveSelf()) {
                shown.push_back(static_cast<int>(i));
            }
        }
        return shown;
    }
};

TEST_F(HudTest, ThePauseMenuOffersTheButtonsThatFitTheMission) {
    struct Case {
        bool fromEditor;
        bool training;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {true, false, {5}},
        {false, true, {1, 3, 4}},
        {false, false, {1, 2, 4}},
    };
    for (const Case& c : cases) {
        GameManager::FromEditor = c.fromEditor;
        // One message makes the mission a training, none counts as training completed. This has to
        // precede LoadMission, which hands the config over.
        config.mission.trainingMessages.resize(c.training ? 1 : 0);
        LoadMission(false);
        PauseManager* pause = MakePauseMenu();
        pause->TogglePause();
        EXPECT_EQ(ShownButtons(*pause), c.shown) << c.fromEditor << c.training;
        // Resuming here keeps the static pause flag and the stopped clock from reaching the next
        // case.
        pause->TogglePause();
    }
}

TEST_F(HudTest, PausingStopsGameTimeAndResumingOrLeavingStartsItAgain) {
    LoadMission();
    PauseManager* pause = MakePauseMenu();
    int paused = 0;
    int resumed = 0;
    pause->OnPause.AddListener([&] { ++paused; });
    pause->OnResume.AddListener([&] { ++resumed; });
    pause->TogglePause();
    EXPECT_TRUE(PauseManager::GamePaused);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(pause->GetGameObject().ActiveSelf());
    const double before = engine::Time::GameTime();
    Frames(10);
    EXPECT_DOUBLE_EQ(engine::Time::GameTime(), before);
    pause->TogglePause();
    EXPECT_FALSE(PauseManager::GamePaused);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(pause->GetGameObject().ActiveSelf());
    EXPECT_EQ(paused, 1);
    EXPECT_EQ(resumed, 1);

    // Leaving the mission from the pause menu lets time run again.
    pause->TogglePause();
    // The scene goes away while paused, so afterwards only static state is read, not `pause`.
    world.Scenes().UnloadAll();
    EXPECT_FALSE(PauseManager::GamePaused);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(HudTest, TheShipsBarCountsUsedShipsAndCrossesOutTheLostOnes) {
    for (bool fromEditor : {false, true}) {
        GameManager::FromEditor = fromEditor;
        LoadMission();
        engine::Scene& scene = *world.Scenes().ActiveScene();
        engine::Slider* slider =
            engine::DefaultControls::CreateSlider(scene.Find("Canvas"), "Ships");
        // Created inactive so that ship, slider and crosses are in place before the indicator
        // first becomes active.
        engine::GameObject* holder = scene.CreateGameObject("Ships indicator", nullptr, false);
        auto* indicator = holder->AddComponent<SpaceshipsIndicator>();
        indicator->spaceship = ship;
        indicator->sliderSpaceships = slider;
        for (int i = 0; i < 3; ++i) {
            indicator->crosses.push_back(scene.CreateGameObject("Cross", holder, false));
        }
        holder->SetActive(true);
        Frames(1);
        EXPECT_EQ(holder->ActiveSelf(), !fromEditor);

        DrawRouteToPlanet();
        Release({0.0f, PLANET_Y});
        // The first ship is used up by landing; the wait for IsValid lets the next one be ready
        // before it is destroyed.
        ASSERT_TRUE(RunUntil([&] { return manager->Landings() == 1; }, 400));
        ASSERT_TRUE(RunUntil([&] { return ship->IsValid(); }, 400));
        ship->DestroyEntity();
        Frames(1);
        if (fromEditor) {
            EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
            continue;
        }
        // Two of three ships are used: the first landed, the second was lost. So the bar stands at
        // 2 and only the cross at index 1 is shown.
        EXPECT_FLOAT_EQ(slider->MaxValue(), 3.0f);
        EXPECT_FLOAT_EQ(slider->Value(), 2.0f);
        EXPECT_FALSE(indicator->crosses[0]->ActiveSelf());
        EXPECT_TRUE(indicator->crosses[1]->ActiveSelf());
        EXPECT_FALSE(indicator->crosses[2]->ActiveSelf());
    }
}

TEST_F(HudTest, TheRewardsPanelShowsTheEarnedMedalsInTheColourOfTheirCountAndTheMoney) {
    LoadMission(false);
    auto medal = std::make_shared<engine::Sprite>("medal", nullptr, 100.0f, 64, 64);
    auto other = std::make_shared<engine::Sprite>("empty", nullptr, 100.0f, 64, 64);
    rewards->medalsImage = medal;
    // The colour goes by the count, not by the slot: two medals take entry 1, green, for both
    // slots.
    rewards->medalsColors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    for (int i = 0; i < 3; ++i) {
        engine::Image* slot =
            engine::DefaultControls::CreateImage(panelCompleted, "Medal", {64, 64}, {1, 1, 1, 1});
        slot->SetSprite(other);
        rewards->medalsContainer.push_back(slot);
    }
    rewards->ShowMedals(0);
    EXPECT_EQ(rewards->medalsContainer[0]->GetSprite(), other);
    rewards->ShowMedals(2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(rewards->medalsContainer[i]->GetSprite(), medal);
        EXPECT_EQ(rewards->medalsContainer[i]->GetColor(), engine::Color(0, 1, 0, 1));
    }
    EXPECT_EQ(rewards->medalsContainer[2]->GetSprite(), other);
    EXPECT_EQ(rewards->medalsContainer[2]->GetColor(), engine::Color(1, 1, 1, 1));
    rewards->ShowMoney(250);
    EXPECT_EQ(rewards->textMoney->GetText(), "+250");
}

TEST_F(HudTest, ASentinelThatSeesTheFlyingShipRaisesItsAlertUnlessTheShipIsInvisible) {
    constexpr int VIEW = 11;
    engine::PhysicsSettings::Current().SetLayerName(VIEW, "View");
    for (bool invisible : {false, true}) {
        std::vector<std::string> causes;
        // The event is static and the lambda refers to this pass's `causes`, so the listener is
        // removed before the pass ends.
        const auto listener = MissionEvents::OnShipDestroyed.AddListener(
            [&](const std::string& cause) { causes.push_back(cause); });
        LoadMission();
        engine::Scene& scene = *world.Scenes().ActiveScene();
        engine::GameObject* guard = scene.CreateGameObject("sentinel", nullptr, false);
        // The guard stands at x = 3 and the field hangs 3 to its left, so the circle of radius 1
        // is centred at (0, 0), across the ship's straight route from y = -6 to 6.
        guard->GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
        guard->AddComponent<Sentinel>();
        engine::GameObject* cone = scene.CreateGameObject("View", guard);
        cone->SetLayer(VIEW);
        cone->GetTransform().SetLocalPosition({-3.0f, 0.0f, 0.0f});
        cone->AddComponent<engine::CircleCollider2D>(1.0f)->SetIsTrigger(true);
        guard->SetActive(true);

        DrawRouteToPlanet();
        Release({0.0f, PLANET_Y});
        ship->IsInvisible = invisible;
        RunUntil([&] { return !causes.empty() || manager->Landings() > 0; }, 400);
        if (invisible) {
            EXPECT_TRUE(causes.empty());
            EXPECT_EQ(manager->Landings(), 1);
        } else {
            EXPECT_EQ(causes, (std::vector<std::string>{MissionEvents::CAUSE_SENTINEL}));
            // The ship's radius is 0.4 and the field's 1, so the two no longer touch above y =
            // 1.4; a ship lost below 1.5 was lost at the field, not at the planet.
            EXPECT_LT(ShipPosition().y, 1.5f);
        }
        MissionEvents::OnShipDestroyed.RemoveListener(listener);
    }
}

TEST_F(HudTest, EverySceneChangeNotesWhetherTheEditorIsBeingLeft) {
    bool editorBuilt = false;
    world.Scenes().RegisterScene("Editor", [&](engine::SceneBuild&) { editorBuilt = true; });
    LoadMission(false);
    // LoadScene notes the flag at the call, while the load itself takes effect some frames later,
    // which is why the scene name is awaited.
    SceneChange::LoadScene(Const::Scene::Editor);
    EXPECT_FALSE(GameManager::FromEditor);  // the mission is being left
    ASSERT_TRUE(RunUntil([&] { return world.Scenes().ActiveSceneName() == "Editor"; }, 20));
    EXPECT_TRUE(editorBuilt);
    SceneChange::LoadScene(Const::Scene::Mission);
    EXPECT_TRUE(GameManager::FromEditor);
    ASSERT_TRUE(RunUntil([&] { return world.Scenes().ActiveSceneName() == "Mission"; }, 20));
    EXPECT_TRUE(GameManager::FromEditor);
}

}  // namespace
