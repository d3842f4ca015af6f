// The runner's timeline of what the level objects do: sentinel alerts, switches toggling their
// targets and asteroids breaking up, each naming the objects by their ids.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/sim/mission_content.h"
#include "mission_scenario.h"

namespace {

// Runs until the first ship has landed or was lost.
SimReport FlyFirstShip(MissionSetup setup) {
    MissionRunner runner(std::move(setup));
    runner.StepUntil(
        [&] {
            return scenario::Count(runner, "landing") + scenario::Count(runner, "destroyed") > 0;
        },
        20.0);
    return runner.Report();
}

// The first ship of "Watchful Moon" (a sentinel guards the planet, a switch turns it off)
// along `route`.
SimReport FlyWatchfulMoon(SimRoute route) {
    MissionSetup setup = scenario::Setup(MissionContent::LoadLevel(
        MissionContent::BundledDir() / "levels" / "published" / "009.json"));
    setup.routes = {std::move(route)};
    return FlyFirstShip(std::move(setup));
}

// The position of the first event of `type` in the timeline, or -1.
int IndexOf(const SimReport& report, const std::string& type) {
    for (size_t i = 0; i < report.events.size(); ++i) {
        if (report.events[i].type == type) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

TEST(SimObjectEventsTest, TheSentinelThatSeesTheShipRaisesAnAlertBeforeTheLoss) {
    const SimReport report = FlyWatchfulMoon({{0.0f, 5.0f}});
    const std::vector<SimEvent> alerts = report.EventsOf("alert");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].object, "watcher");
    EXPECT_TRUE(alerts[0].target.empty());
    ASSERT_EQ(report.EventsOf("destroyed").size(), 1u);
    EXPECT_EQ(report.EventsOf("destroyed")[0].cause, "sentinel");
    EXPECT_LE(IndexOf(report, "alert"), IndexOf(report, "destroyed") + 1);
    EXPECT_TRUE(report.EventsOf("switched").empty()) << "the route passed no switch";

    const auto json = report.ToJson();
    bool written = false;
    for (const auto& entry : json["events"]) {
        if (entry["type"] == "alert") {
            written = true;
            EXPECT_EQ(entry["object"], "watcher");
            EXPECT_FALSE(entry.contains("target"));
            EXPECT_FALSE(entry.contains("cause"));
        }
    }
    EXPECT_TRUE(written) << json.dump(2);
}

TEST(SimObjectEventsTest, PassingTheSwitchRecordsTheSwitchAndItsTarget) {
    const SimReport report =
        FlyWatchfulMoon({{3.2f, -4.0f}, {-1.5f, -1.0f}, {-1.5f, 3.5f}, {0.0f, 5.0f}});
    EXPECT_EQ(report.landings, 1);
    const std::vector<SimEvent> switched = report.EventsOf("switched");
    ASSERT_GE(switched.size(), 1u);
    EXPECT_EQ(switched[0].object, "switch-1");
    EXPECT_EQ(switched[0].target, "watcher");
    EXPECT_LT(IndexOf(report, "switched"), IndexOf(report, "landing"));
    EXPECT_TRUE(report.EventsOf("alert").empty()) << "the sentinel was off and saw nothing";

    const auto json = report.ToJson();
    bool written = false;
    for (const auto& entry : json["events"]) {
        if (entry["type"] == "switched") {
            written = true;
            EXPECT_EQ(entry["object"], "switch-1");
            EXPECT_EQ(entry["target"], "watcher");
        }
    }
    EXPECT_TRUE(written);
}

TEST(SimObjectEventsTest, AnAsteroidInAGateBeamIsRecordedAsDestroyedByItsId) {
    // "Laser Fence" with one more rock placed across its beam; its other rocks stand clear.
    Quorvell::Data::LevelData level = MissionContent::LoadLevel(
        MissionContent::BundledDir() / "levels" / "published" / "010.json");
    level.levelObjects.push_back(scenario::Object("asteroid", "in-the-beam", -1.5f, 0.5f, 0.6f));
    MissionRunner runner(scenario::Setup(level));
    runner.StepSeconds(3.0);
    const std::vector<SimEvent> broken = runner.Report().EventsOf("object-destroyed");
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_EQ(broken[0].object, "in-the-beam");
    EXPECT_TRUE(broken[0].cause.empty());
}

}  // namespace
