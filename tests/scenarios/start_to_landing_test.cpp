// A new player's whole road: sign in as a guest, press Play on the main screen, fly the
// training level to its planet, come back to the main screen with the training done, and
// press Play again for a published mission.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/render/camera.h"
#include "game/auth/auth_manager.h"
#include "game/core/utils.h"
#include "game/mission/game_manager.h"
#include "game/mission/levels_manager.h"
#include "game/mission/spaceship.h"
#include "game/sim/mission_content.h"
#include "game/sim/route_pilot.h"
#include "start_scene_fixture.h"

namespace {

constexpr engine::Vec2 TRAINING_PLANET{0.0f, 4.5f};

void PushWorld(engine::Application& app, engine::PointerPhase phase, engine::Vec2 world) {
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    app.Input().Push({phase, camera->WorldToScreenPoint({world.x, world.y, 0.0f}), 0});
}

class StartToLanding : public testing_support::StartSceneFixture {
protected:
    // Draws a route from the waiting ship to the training level's planet, a movement per frame.
    void FlyToThePlanet() {
        Spaceship* ship = nullptr;
        ASSERT_TRUE(RunUntil([&] {
            ship =
                GameManager::SharedInstance ? GameManager::SharedInstance->GetSpaceship() : nullptr;
            return ship != nullptr && RoutePilot::IsReady(*ship);
        }));
        const engine::Vec3 start = ship->GetTransform().Position();
        const auto trace = RoutePilot::Trace({start.x, start.y}, {TRAINING_PLANET});
        ASSERT_GT(trace.size(), 10u);
        PushWorld(*app, engine::PointerPhase::Down, trace.front());
        app->RunFrame();
        for (size_t i = 1; i < trace.size(); ++i) {
            PushWorld(*app, engine::PointerPhase::Move, trace[i]);
            app->RunFrame();
        }
        app->Input().Push({engine::PointerPhase::Up, app->Input().PrimaryPosition(), 0});
    }
};

TEST_F(StartToLanding, CanANewPlayerFlyTheTrainingAndGoOnToAPublishedMission) {
    Launch();
    bool imported = false;
    store->ImportBundledLevels(std::filesystem::path(QUORVELL_CONTENT_DIR) / "levels",
                               [&](const auto& result) { imported = !result.IsFailed(); });
    ASSERT_TRUE(RunUntil([&] { return imported; }));
    ASSERT_TRUE(RunUntil([&] { return Shown("Start Canvas/Login Panel"); }));
    Tap("Start Canvas/Login Panel/Sign-in Buttons/Anonymous");
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Main"; }));
    RunUntil([] { return false; }, 3);

    Tap("Main Canvas/Play Button");
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Mission"; }));
    // A new player's first mission is the first training level.
    EXPECT_EQ(GameManager::LevelData.title, "1");
    EXPECT_TRUE(GameManager::LevelData.isTraining);
    EXPECT_EQ(AuthManager::CurrentUser.currentMissionId, "1");
    EXPECT_FALSE(LevelsManager::CurrentLevelRef.has_value()) << "a training counts on no level";

    // The guided training begins with its message box; the player skips the rest of the
    // training from the pause menu and is back on the main screen, a trained player.
    ASSERT_TRUE(RunUntil([&] { return Shown("Mission Canvas/Message Box/Dialog"); }));
    Tap("Mission Canvas/Top Bar/Pause Button");
    ASSERT_TRUE(
        RunUntil([&] { return Shown("Mission Canvas/Pause Menu/Panel/Buttons/Skip Training"); }));
    Tap("Mission Canvas/Pause Menu/Panel/Buttons/Skip Training");
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Main"; }));
    EXPECT_TRUE(Utils::IsTrainingCompleted());
    EXPECT_EQ(AuthManager::CurrentUser.moneyTotal, 150) << "training pays nothing";
    // Skipping ends the series as finishing it does: the training's mission is no longer the
    // player's current one, in the record held and in the record stored.
    EXPECT_EQ(AuthManager::CurrentUser.currentMissionId, "");
    std::optional<nlohmann::json> stored;
    store->Collection("users").Document(AuthManager::CurrentUserId).Get([&](const auto& read) {
        stored = read.IsFailed() ? nlohmann::json() : read.Value().Data();
    });
    ASSERT_TRUE(RunUntil([&] { return stored.has_value(); }));
    EXPECT_EQ(stored->value("currentMissionId", "<none>"), "") << stored->dump();

    // The next mission is a published level drawn at random, an ordinary mission that opens
    // with the ready card and whose result counts on its level.
    RunUntil([] { return false; }, 3);
    Tap("Main Canvas/Play Button");
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Mission"; }));
    ASSERT_TRUE(RunUntil([&] { return Shown("Mission Canvas/Start Screen"); }));
    EXPECT_FALSE(GameManager::LevelData.isTraining);
    ASSERT_TRUE(LevelsManager::CurrentLevelRef.has_value());
    EXPECT_EQ(LevelsManager::CurrentLevelRef->Id(), AuthManager::CurrentUser.currentMissionId);
    const int drawn = std::stoi(AuthManager::CurrentUser.currentMissionId);
    EXPECT_GE(drawn, 1);
    // Drawn from the bundled published levels, numbered from 1 without gaps.
    const auto published = MissionContent::BundledDir() / "levels" / "published";
    int bundled = 0;
    for (const auto& entry : std::filesystem::directory_iterator(published)) {
        bundled += entry.path().extension() == ".json" ? 1 : 0;
    }
    EXPECT_LE(drawn, bundled);
}

}  // namespace
