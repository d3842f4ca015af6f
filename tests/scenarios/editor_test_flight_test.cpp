// The editor's test flight: the built level flown in the mission scene as an editor run, and
// the way back to the level as it was; an editor script doing the same through the runner.
#include <gtest/gtest.h>

#include <stdexcept>

#include "editor_scenario.h"
#include "game/editor/editor_manager.h"
#include "game/editor/editor_object.h"
#include "game/mission/game_manager.h"
#include "game/sim/editor_script.h"

namespace {

// From the ship's start to the planet of the level.
SimRoute RouteToPlanet(const Quorvell::Data::LevelData& level) {
    // The first record of type "planet" settles the route, and later ones are not looked at.
    // Positions are stored as lists, so at(0) throws if a planet has none. The start is the fixed
    // point (0, -4), whatever the level holds.
    for (const Quorvell::Data::LevelObjectData& record : level.levelObjects) {
        if (record.type == "planet") {
            return {{0.0f, -4.0f}, {record.transform.posX.at(0), record.transform.posY.at(0)}};
        }
    }
    // Throwing instead of returning an empty route lets callers take straight.back() as the
    // planet's position without a check.
    throw std::runtime_error("the level has no planet");
}

TEST(EditorTestFlightTest, AFlightIsAnEditorRunThatLandsAndComesBackToTheLevelAsItWas) {
    EditorRunner runner(editor_scenario::Setup());
    ASSERT_NE(runner.Place("switch", {3.0f, -1.0f}), nullptr);
    runner.Rotate(*runner.Manager().FindObject("switch_0"), 2);
    // Level and ids are taken after the switch is placed and turned, so the comparisons at the end
    // also cover an edit that the flight must not lose.
    const Quorvell::Data::LevelData before = runner.BuiltLevel();
    const std::vector<std::string> ids = editor_scenario::Ids(runner);

    const SimReport flight = runner.TestFlight({RouteToPlanet(before)}, 60.0);
    ASSERT_TRUE(runner.InMission());
    EXPECT_TRUE(GameManager::FromEditor);
    EXPECT_EQ(GameManager::LevelData.ToJson(), before.ToJson()) << "the built level is flown";
    EXPECT_EQ(flight.landings, 1);
    EXPECT_EQ(flight.EventsOf("landing").size(), 1u);
    EXPECT_EQ(flight.losses, 0);

    runner.BackToEditor();
    EXPECT_FALSE(runner.InMission());
    // Vectors compare element by element, so the order of the ids counts here as well as which
    // ones are present.
    EXPECT_EQ(editor_scenario::Ids(runner), ids);
    EXPECT_EQ(runner.BuiltLevel().ToJson(), before.ToJson());
}

TEST(EditorTestFlightTest, ALostShipDoesNotRunTheShipsDown) {
    EditorRunner runner(editor_scenario::Setup());
    ASSERT_NE(runner.Place("asteroid", {0.0f, -1.0f}), nullptr);
    const Quorvell::Data::LevelData level = runner.BuiltLevel();
    const SimRoute straight = RouteToPlanet(level);
    // The asteroid sits at (0, -1). This route passes it at x = 2.5, from y = -3 up to y = 1, and
    // only then turns to the planet, the last point of the straight route.
    const SimRoute around = {{2.5f, -3.0f}, {2.5f, 1.0f}, straight.back()};
    const SimReport clean = runner.TestFlight({around}, 60.0);
    // These are assertions because the flight is the yardstick for shipsLeft below, which would
    // prove nothing if this ship had been lost too.
    ASSERT_EQ(clean.landings, 1);
    ASSERT_EQ(clean.losses, 0);
    runner.BackToEditor();

    // Straight through the asteroid first; the ship comes again and goes round it.
    const SimReport flight = runner.TestFlight({straight, around}, 90.0);
    EXPECT_GE(flight.losses, 1);
    EXPECT_EQ(flight.EventsOf("destroyed").size(), static_cast<size_t>(flight.losses));
    // The second flight lost at least one ship and the first lost none, yet both end with the same
    // number left, so a loss in a test flight costs nothing.
    EXPECT_EQ(flight.shipsLeft, clean.shipsLeft);
    runner.BackToEditor();
    EXPECT_EQ(runner.BuiltLevel().ToJson(), level.ToJson());
}

TEST(EditorTestFlightTest, AScriptBuildsALevelFliesItAndReportsEachStep) {
    EditorRunner runner(editor_scenario::Setup());
    const std::vector<EditorStep> steps = EditorScript::Parse(R"([
        {"place": "switch", "at": [2, -1]},
        {"place": "gate", "at": [-2, 1]},
        {"drag": "gate_0", "twin": true, "to": [-2, -2]},
        {"rotate": "switch_0", "times": 3},
        {"place": "asteroid", "at": [3, 2]},
        {"add-path-point": "asteroid_0", "to": [1, 2]},
        {"remove": "gate_0"},
        {"test-flight": true, "max-seconds": 60}
    ])");
    // No step of the script touches the planet, so a route taken from the level before the script
    // runs still ends there when the last step flies it.
    const SimRoute route = RouteToPlanet(runner.BuiltLevel());
    const nlohmann::json report = runner.RunScript(steps, {route});
    // Indexing a const JSON array does not check its bounds, so the size must be settled before
    // single steps are read.
    ASSERT_EQ(report["steps"].size(), steps.size());
    EXPECT_EQ(report["steps"][0]["placed"], "switch_0");
    EXPECT_EQ(report["steps"][1]["placed"], "gate_0");
    EXPECT_EQ(report["steps"][5]["added"], true);
    EXPECT_EQ(report["steps"][7]["flight"]["landings"], 1);
    // Back from the flight the level is re-created in name order.
    EXPECT_EQ(report["ids"], nlohmann::json({"asteroid_0", "planet_0", "switch_0"}));
    const nlohmann::json& objects = report["level"]["levelObjects"];
    // The planet of the setup, the switch and the asteroid remain. The gate's twin, which the
    // third step dragged, leaves no record once gate_0 is removed.
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_FALSE(runner.InMission());
    for (const char* field : {"palette", "memory", "parents", "switchTargets"}) {
        EXPECT_TRUE(report.contains(field)) << field;
    }
}

TEST(EditorTestFlightTest, AScriptNamingAnObjectNotPlacedStopsAtThatStep) {
    EditorRunner runner(editor_scenario::Setup());
    // The first step names an object that exists, so the failure must be reported for the second.
    // The message counts steps from one, while the report's array counts from zero.
    const std::vector<EditorStep> steps =
        EditorScript::Parse(R"([{"select": "planet_0"}, {"rotate": "switch_4"}])");
    try {
        runner.RunScript(steps, {});
        // Reached only when nothing was thrown.
        FAIL() << "a missing object is an error";
    } catch (const std::runtime_error& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("step 2"), std::string::npos) << what;
        EXPECT_NE(what.find("\"switch_4\""), std::string::npos) << what;
        EXPECT_NE(what.find("planet_0"), std::string::npos) << "names the placed ones: " << what;
    }
}

}  // namespace
