// Level objects placed by the real mission scene: repeated appearances and parenting.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "game/mission/game_manager.h"
#include "game/objects/level_object.h"
#include "mission_scenario.h"

namespace {

// Searches the manager's registered objects in order and returns the first whose id matches, or
// null when none does. Both callers step the runner before searching and assert the result is not
// null before using it.
LevelObject* Find(MissionRunner& runner, const std::string& id) {
    for (LevelObject* object : runner.Manager()->GetLevelObjects()) {
        if (object->Id() == id) {
            return object;
        }
    }
    return nullptr;
}

TEST(MissionLevelObjectsTest, AnAsteroidWithThreeSpawnsDriftsThroughTheFieldThreeTimes) {
    Quorvell::Data::LevelObjectData rock = scenario::Object("asteroid", "drifter", 3.0f, 0.0f);
    rock.keepEnabled = false;
    rock.spawns = 3;
    rock.translation.force = {8.0f};
    rock.translation.directionZ = 0.0f;  // to the right, out of the view
    rock.respawnDelay = {1.0f};
    MissionSetup setup = scenario::Setup(scenario::Level({rock}));
    setup.maxSeconds = 30.0;
    MissionRunner runner(std::move(setup));
    runner.Step();
    LevelObject* drifter = Find(runner, "drifter");
    ASSERT_NE(drifter, nullptr);
    int appearances = 0;
    bool wasActive = false;
    // Baseline taken after the first step, compared again at the end: if a reappearing object were
    // registered anew, the final size would be larger.
    int registered = static_cast<int>(runner.Manager()->GetLevelObjects().size());
    // 1500 steps, which is 25 seconds at 60 frames per second and so stays under the 30-second
    // limit set above.
    for (int frame = 0; frame < 60 * 25; ++frame) {
        const bool active = drifter->GetGameObject().ActiveInHierarchy();
        // Counts only the change from inactive to active, so a rock visible for many frames adds
        // one. Because wasActive starts false, a rock already active after the first step counts
        // as its first appearance.
        if (active && !wasActive) {
            ++appearances;
            // Each appearance starts back at the record's position.
            EXPECT_LT(std::fabs(drifter->GetTransform().Position().x - 3.0f), 1.0f);
        }
        wasActive = active;
        runner.Step();
    }
    EXPECT_EQ(appearances, 3);
    EXPECT_FALSE(drifter->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(drifter->Spawns(), 0) << "the count is reset after the last appearance";
    EXPECT_EQ(static_cast<int>(runner.Manager()->GetLevelObjects().size()), registered)
        << "a returning object registers only once";
}

TEST(MissionLevelObjectsTest, AChildKeepsItsWorldPlaceAndMovesWithItsParent) {
    Quorvell::Data::LevelObjectData carrier = scenario::Object("asteroid", "carrier", -2.0f, 1.0f);
    carrier.translation.force = {1.0f};
    carrier.translation.directionZ = 90.0f;  // straight up
    Quorvell::Data::LevelObjectData moon = scenario::Object("asteroid", "moon", -1.0f, 1.0f, 0.5f);
    // The link is by id, so it must match the carrier's. The moon's own coordinates are world
    // ones: it stands at x -1, one unit right of the carrier at -2.
    moon.childOf = "carrier";
    MissionRunner runner(scenario::Setup(scenario::Level({carrier, moon})));
    runner.Step();
    runner.Step();
    LevelObject* parent = Find(runner, "carrier");
    LevelObject* child = Find(runner, "moon");
    ASSERT_NE(parent, nullptr);
    ASSERT_NE(child, nullptr);
    ASSERT_TRUE(child->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(child->GetGameObject().Parent(), &parent->GetGameObject());
    const engine::Vec3 start = child->GetTransform().Position();
    EXPECT_NEAR(start.x, -1.0f, 1e-3f);
    EXPECT_NEAR(start.y, parent->GetTransform().Position().y, 0.05f);
    const float parentStartY = parent->GetTransform().Position().y;
    runner.StepSeconds(1.0);
    // The climb is measured, not worked out from the force, so the child is compared with what its
    // parent really did, whatever the speed.
    const float climbed = parent->GetTransform().Position().y - parentStartY;
    EXPECT_GT(climbed, 0.2f) << "the carrier moves";
    EXPECT_NEAR(child->GetTransform().Position().y - start.y, climbed, 1e-3f);
    // The carrier goes straight up, so the child's x must not change.
    EXPECT_NEAR(child->GetTransform().Position().x, -1.0f, 1e-3f);
}

TEST(MissionLevelObjectsTest, ALevelWithMoreRocksThanThePoolHoldsShowsEveryOne) {
    std::vector<Quorvell::Data::LevelObjectData> rocks;
    // Ten columns by four rows: i % 10 picks the column and the integer division i / 10 the row.
    // For i = 27 that is column 7, row 2, at x = -4 + 5.6 = 1.6 and y = 0.
    for (int i = 0; i < 40; ++i) {
        rocks.push_back(scenario::Object("asteroid", "rock-" + std::to_string(i),
                                         -4.0f + 0.8f * static_cast<float>(i % 10),
                                         -2.0f + 1.0f * static_cast<float>(i / 10), 0.4f));
    }
    MissionRunner runner(scenario::Setup(scenario::Level(rocks)));
    runner.Step();
    // The 40 rocks plus the level's planet; the next check counts asteroids alone.
    EXPECT_EQ(runner.Manager()->GetLevelObjects().size(), 41u);
    EXPECT_EQ(scenario::ActiveCopies(runner, "asteroid"), 40);
}

}  // namespace
