// What bounds a level in the editor: the type limits with their palette tint, the memory
// budget and its purchases up to the ceiling, and the path-point limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_scenario.h"
#include "engine/core/color.h"
#include "engine/ui/image.h"
#include "game/auth/auth_manager.h"
#include "game/editor/add_memory_panel.h"
#include "game/editor/editor_manager.h"
#include "game/editor/editor_object.h"
#include "game/editor/memory_controller.h"
#include "game/editor/path_point.h"
#include "game/editor/ui_path_manager.h"

namespace {

// Any colour other than plain white counts as tinted, so the tests hold whatever the tint's exact
// shade is.
bool Tinted(const EditorObject* entry) {
    return !(entry->image->GetColor() == engine::Color::White());
}

}  // namespace

TEST(EditorLimitsTest, ATypeAtItsMaximumTintsItsEntryAndPlacesNothing) {
    EditorSetup setup = editor_scenario::Setup();
    // The loop takes each object by reference because it edits the setup's own list. The limit has
    // to be in place before the setup is moved into the runner below.
    for (auto& object : setup.gameData.editor.objects) {
        if (object.type == "sentinel") {
            object.max = 1;
        }
    }
    EditorRunner runner(std::move(setup));
    EditorObject* sentinel = runner.Place("sentinel", {0.0f, 0.0f});
    ASSERT_NE(sentinel, nullptr);
    EXPECT_TRUE(Tinted(runner.Entry("sentinel")));
    EXPECT_TRUE(sentinel->coneView->GetGameObject().ActiveSelf());
    // One sentinel stands and the maximum is 1, so Place returns null and the count in the next
    // line stays at 1 instead of reaching 2.
    EXPECT_EQ(runner.Place("sentinel", {2.0f, 2.0f}), nullptr);
    EXPECT_EQ(runner.Manager()["sentinel"].size(), 1u);
    // Removing the only sentinel brings the count from 1 to 0, below the maximum. The tint must
    // go, and the same position that was refused above must now be accepted.
    runner.Remove(*sentinel);
    EXPECT_FALSE(Tinted(runner.Entry("sentinel")));
    EXPECT_NE(runner.Place("sentinel", {2.0f, 2.0f}), nullptr);
}

TEST(EditorLimitsTest, TheBudgetStopsPlacementAndBoughtUnitsStopAtTheCeiling) {
    EditorSetup setup = editor_scenario::Setup();
    setup.gameData.editor.objectsMax = 3;  // the new player's allowance
    setup.gameData.editor.totalMemoryMax = 5;
    setup.gameData.editor.memoryPrice = 40;
    // The numbers leave room for two purchases, from budget 3 to ceiling 5, but 70 pays for only
    // one unit at 40. That lets one test reach both refusals: too little money first, the ceiling
    // later.
    setup.money = 70;
    EditorRunner runner(std::move(setup));
    MemoryController& memory = *runner.Manager().memoryController;
    EXPECT_EQ(runner.Report()["memory"],
              nlohmann::json({{"used", 0}, {"budget", 3}, {"added", 0}}));
    // Four tries at x -3, -1.5, 0 and 1.5. The fourth would need a fourth unit of a budget of 3,
    // so three asteroids stand afterwards.
    for (int i = 0; i < 4; ++i) {
        runner.Place("asteroid", {-3.0f + static_cast<float>(i) * 1.5f, 0.0f});
    }
    EXPECT_EQ(runner.Manager()["asteroid"].size(), 3u);
    EXPECT_EQ(memory.textMemory->GetText(), "3/3");
    EXPECT_TRUE(memory.Punching());
    EXPECT_EQ(memory.sliderFillImage->GetColor(), memory.maxMemoryColor);

    // 70 - 40 leaves 30, and the budget grows from 3 to 4 while the used count stays at 3, which
    // makes room for exactly one more asteroid.
    EXPECT_TRUE(runner.BuyMemory());
    EXPECT_EQ(AuthManager::CurrentUser.moneyTotal, 30);
    EXPECT_EQ(memory.textMemory->GetText(), "3/4");
    EXPECT_NE(runner.Place("asteroid", {0.0f, 3.0f}), nullptr);
    // The second unit costs more than is left.
    EXPECT_FALSE(runner.BuyMemory());
    EXPECT_EQ(AuthManager::CurrentUser.moneyTotal, 30);
    // With 500 the second unit is affordable: 500 - 40 = 460 and the budget reaches 5. The next
    // attempt is refused by the ceiling, not by the money, so the total must still be 460.
    AuthManager::CurrentUser.moneyTotal = 500;
    EXPECT_TRUE(runner.BuyMemory());
    // At the ceiling: the notice, no money taken, no punch.
    EXPECT_FALSE(runner.BuyMemory());
    EXPECT_EQ(AuthManager::CurrentUser.moneyTotal, 460);
    EXPECT_TRUE(memory.addMemoryPanel->popupMemoryMax->ActiveSelf());
    // The notice and then the shop are closed before the editor is used again for the last
    // placement.
    runner.Tap(*runner.FindButton("Memory Max Notice/Panel/OK"));
    runner.Tap(*runner.FindButton("Memory Shop/Panel/Close"));
    runner.Place("asteroid", {0.0f, -3.0f});
    EXPECT_EQ(memory.textMemory->GetText(), "5/5");
    EXPECT_FALSE(memory.Punching());
    const Quorvell::Data::LevelData level = runner.BuiltLevel();
    // The built level keeps the starting allowance and the purchases apart: 3 + 2 = 5 units, all
    // of them used.
    EXPECT_EQ(level.memoryTotal, 3);
    EXPECT_EQ(level.memoryAdded, 2);
    EXPECT_EQ(level.memoryUsed, 5);
}

TEST(EditorLimitsTest, AStoredLevelStartsItsBarFromWhatItsObjectsTake) {
    // A gate pair is two records' worth of objects but one unit: the bar follows the units.
    Quorvell::Data::LevelData level;
    level.id = 3;
    level.memoryTotal = 10;
    level.memoryAdded = 2;
    Quorvell::Data::LevelObjectData planet("planet", "planet_0");
    planet.transform.SetPosition({0.0f, 6.0f});
    Quorvell::Data::LevelObjectData gate("gate", "gate_0");
    gate.transform.SetPosition({-1.0f, 0.0f});
    Quorvell::Data::LevelObjectData rock("asteroid", "asteroid_0");
    rock.transform.SetPosition({1.0f, -3.0f});
    level.levelObjects = {planet, gate, rock};
    EditorRunner runner(editor_scenario::Setup(level));
    // The budget is 10 + 2 = 12. The gate pair and the asteroid take one unit each and the planet
    // takes none, so 2 are used.
    EXPECT_EQ(runner.Report()["memory"],
              nlohmann::json({{"used", 2}, {"budget", 12}, {"added", 2}}));
    EXPECT_EQ(runner.Manager().objectsCount, 2);
}

TEST(EditorLimitsTest, APathHoldsTheOriginAndUpToTheLimitAndRenumbersOnRemoval) {
    EditorSetup setup = editor_scenario::Setup();
    // The limit counts the added points and leaves out the origin: three additions succeed, the
    // fourth is refused, and the path then holds 4 points.
    setup.gameData.editor.pathPointsMax = 3;
    EditorRunner runner(std::move(setup));
    EditorObject* cargo = runner.Place("cargo", {-2.0f, -3.0f});
    ASSERT_NE(cargo, nullptr);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(runner.AddPathPoint(*cargo), nullptr) << i;
    }
    UIPathManager& paths = *runner.Manager().pathManager;
    EXPECT_FALSE(paths.panelMaxPositions->ActiveSelf());
    EXPECT_EQ(runner.AddPathPoint(*cargo), nullptr);
    EXPECT_TRUE(paths.panelMaxPositions->ActiveSelf());
    std::vector<PathPoint*> points = cargo->GetPathPoints();
    ASSERT_EQ(points.size(), 4u);
    EXPECT_TRUE(points[0]->isOrigin);
    EXPECT_NEAR(points[1]->Position().y, 0.5f, 1e-4f);

    // Taking index 2 out of 0, 1, 2, 3 would leave a gap at 2, so the last point has to move down
    // from 3 to 2. The list is fetched again because `points` still holds the removed one.
    points[2]->Remove();
    std::vector<int> indices;
    for (PathPoint* point : cargo->GetPathPoints()) {
        indices.push_back(point->Index());
    }
    EXPECT_EQ(indices, std::vector<int>({0, 1, 2}));

    // Moving the object and opening its path again puts the origin on it.
    if (engine::Button* done = runner.FindButton("Path Tools/Done")) {
        runner.Tap(*done);
    }
    runner.Drag(*cargo, {2.0f, -1.0f});
    // Two added points remain after the removal, so this third one is within the limit. With the
    // origin the stored path has 4 destinations, as checked below.
    runner.AddPathPoint(*cargo);
    EXPECT_NEAR(cargo->GetPathPoints()[0]->Position().x, cargo->Position().x, 1e-3f);
    const Quorvell::Data::LevelData level = runner.BuiltLevel();
    ASSERT_EQ(level.levelObjects.size(), 2u);
    EXPECT_EQ(level.levelObjects[0].translation.destinations.size(), 4u);
}
