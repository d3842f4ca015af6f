// The editor's ids: fresh numbers per type, freed ids reused last freed first, a gate and its
// twin sharing one id, and a stored level's ids kept when it is re-created.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_scenario.h"
#include "engine/render/camera.h"
#include "engine/ui/dropdown.h"
#include "game/editor/editor_manager.h"
#include "game/editor/editor_object.h"

using editor_scenario::Ids;
using Strings = std::vector<std::string>;

namespace {

// Makes one object of a stored level, with its id given and not handed out by the editor. Links
// such as a parent or a switch target are added by the test afterwards.
Quorvell::Data::LevelObjectData Record(const std::string& type, const std::string& id, float x,
                                       float y) {
    Quorvell::Data::LevelObjectData record(type, id);
    record.transform.SetPosition({x, y});
    record.transform.SetRotation(0.0f);
    return record;
}

}  // namespace

// The planet's place follows from the camera and not from a fixed height: it is centred, 0.8 units
// below the top edge of the view. It is there from the start and costs no memory.
TEST(EditorIdsTest, ANewLevelHoldsOnePlanetAtTheTopAndNoMemoryIsUsed) {
    EditorRunner runner(editor_scenario::Setup());
    EXPECT_EQ(Ids(runner), Strings({"planet_0"}));
    const EditorObject* planet = runner.Manager().editorObjects[0];
    // Pixel row 0 is the top of the screen, so the y of this point is the height of the upper edge
    // in the world.
    const engine::Vec3 top = engine::Camera::Main()->ScreenToWorldPoint(
        {static_cast<float>(engine::Camera::Main()->PixelWidth()), 0.0f});
    EXPECT_NEAR(planet->Position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(planet->Position().y, top.y - 0.8f, 1e-4f);
    EXPECT_EQ(runner.Report()["memory"]["used"], 0);
    // The planet leaves the palette: every level has exactly one.
    EXPECT_EQ(runner.Entry("planet"), nullptr);
}

// Freed ids work as a stack. After switch_1 and then switch_0 are removed, the next two switches
// get switch_0 and then switch_1; only when none are left does a new number follow.
TEST(EditorIdsTest, FreedIdsAreReusedBeforeNewNumbers) {
    EditorRunner runner(editor_scenario::Setup());
    EditorObject* first = runner.Place("switch", {-2.0f, 0.0f});
    EditorObject* second = runner.Place("switch", {0.0f, 0.0f});
    ASSERT_NE(runner.Place("switch", {2.0f, 0.0f}), nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Ids(runner), Strings({"planet_0", "switch_0", "switch_1", "switch_2"}));
    runner.Remove(*second);
    EXPECT_EQ(runner.Place("switch", {0.0f, 2.0f})->objectId, "switch_1");
    // `second` no longer points to a live object, so the switch that took over its id is looked up
    // by that id.
    runner.Remove(*runner.Manager().FindObject("switch_1"));
    runner.Remove(*first);
    // Last freed first.
    EXPECT_EQ(runner.Place("switch", {0.0f, 2.0f})->objectId, "switch_0");
    EXPECT_EQ(runner.Place("switch", {0.0f, -2.0f})->objectId, "switch_1");
}

// A gate is placed as a pair, but the pair counts as one thing for ids, memory and the parent
// list. Two gates therefore make four objects, two units of memory and two parent options besides
// "-".
TEST(EditorIdsTest, AGateAndItsTwinShareOneIdAndOneUnitOfMemory) {
    EditorRunner runner(editor_scenario::Setup());
    EditorObject* gate = runner.Place("gate", {-2.0f, 1.0f});
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(Ids(runner), Strings({"planet_0", "gate_0", "gate_0'"}));
    // The next gate is gate_2 and not gate_1, because the twin uses up a number although it
    // carries its partner's id.
    EXPECT_EQ(runner.Place("gate", {-2.0f, -2.0f})->objectId, "gate_2");
    EXPECT_EQ(runner.Report()["memory"]["used"], 2);
    // The twin: mirrored, turned half round, 50 units to the right, joined by the laser.
    EditorObject* twin = gate->twin.Get();
    ASSERT_NE(twin, nullptr);
    EXPECT_TRUE(twin->isTwin);
    EXPECT_NEAR(twin->Rotation().z, 180.0f, 1e-3f);
    EXPECT_GT(twin->Position().x, gate->Position().x);
    ASSERT_NE(gate->laser.Get(), nullptr);
    EXPECT_EQ(gate->laser.Get(), twin->laser.Get());
    // One parent option for the pair.
    EXPECT_EQ(runner.Report()["parents"], nlohmann::json({"-", "gate_0", "gate_2"}));

    // Removing the twin removes the pair and frees one unit; a new gate takes gate_0 again.
    runner.Remove(*twin);
    // Both `gate` and `twin` are gone now, whichever half was removed.
    EXPECT_EQ(Ids(runner), Strings({"planet_0", "gate_2", "gate_2'"}));
    EXPECT_EQ(runner.Report()["memory"]["used"], 1);
    EXPECT_EQ(runner.Report()["parents"], nlohmann::json({"-", "gate_2"}));
    EditorObject* again = runner.Place("gate", {2.0f, -4.0f});
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->objectId, "gate_0");
    // The mark in "gate_0'" belongs to the listing made by Ids; the twin's own objectId is exactly
    // that of its partner.
    EXPECT_EQ(again->twin->objectId, "gate_0");
}

// The stored switches are numbered 0 and 2, leaving a gap. Loading must not renumber them, as
// other records refer to these ids, and a new switch must not get one that is taken.
TEST(EditorIdsTest, AStoredLevelKeepsItsIdsAndNewIdsSkipThem) {
    Quorvell::Data::LevelData level;
    level.id = 4;
    level.title = "Gaps";
    level.memoryTotal = 10;
    level.levelObjects = {
        Record("planet", "planet_0", 0.0f, 6.0f), Record("switch", "switch_0", -2.0f, 0.0f),
        Record("switch", "switch_2", 2.0f, 0.0f), Record("asteroid", "asteroid_0", 0.0f, -2.0f)};
    // Index 1 is switch_0 and index 3 is asteroid_0, so this tests a link in each direction
    // between the two types.
    level.levelObjects[1].switchData = Quorvell::Data::SwitchData{"asteroid_0"};
    level.levelObjects[3].childOf = "switch_2";
    EditorRunner runner(editor_scenario::Setup(level));
    EXPECT_EQ(Ids(runner), Strings({"planet_0", "switch_0", "switch_2", "asteroid_0"}));
    // The gap at switch_1 is not filled, since no removal freed that id; the new number goes past
    // switch_2.
    EXPECT_EQ(runner.Place("switch", {0.0f, 3.0f})->objectId, "switch_3");
    EXPECT_EQ(runner.Report()["switchTargets"], nlohmann::json({"-", "asteroid_0"}));
}

// Builds a level, loads the result into a second editor and builds it again. A turned gate and a
// cargo with a path point are included so that more than plain positions has to survive.
TEST(EditorIdsTest, AReCreatedLevelBuildsTheSameRecords) {
    Quorvell::Data::LevelData built;
    {
        EditorRunner runner(editor_scenario::Setup());
        ASSERT_NE(runner.Place("asteroid", {-2.0f, 2.0f}), nullptr);
        EditorObject* gate = runner.Place("gate", {-1.0f, -1.0f});
        ASSERT_NE(gate, nullptr);
        runner.Rotate(*gate, 2);
        ASSERT_NE(runner.Place("sentinel", {2.0f, 0.0f}), nullptr);
        EditorObject* cargo = runner.Place("cargo", {1.0f, -4.0f});
        ASSERT_NE(cargo, nullptr);
        ASSERT_NE(runner.AddPathPoint(*cargo), nullptr);
        built = runner.BuiltLevel();
    }
    // Five records for six objects: planet, asteroid, gate, sentinel and cargo. The gate's twin
    // gets no record of its own and is made again on loading.
    ASSERT_EQ(built.levelObjects.size(), 5u);
    EditorRunner again(editor_scenario::Setup(built));
    // Comparing the indented text covers every field of every record, and a failure shows the
    // lines that differ.
    EXPECT_EQ(again.BuiltLevel().ToJson()["levelObjects"].dump(1),
              built.ToJson()["levelObjects"].dump(1));
}
