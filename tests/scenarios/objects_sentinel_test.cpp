// A sentinel guards the planet of "Watchful Moon": flown straight at the planet, the ship is
// seen; through the switch that turns the sentinel off, it lands.
#include <gtest/gtest.h>

#include <string>

#include "game/sim/mission_content.h"
#include "game/sim/sim_options.h"
#include "mission_scenario.h"

namespace {

SimReport FlyWatchfulMoon(const char* text) {
    MissionSetup setup = scenario::Setup(MissionContent::LoadLevel(
        MissionContent::BundledDir() / "levels" / "published" / "009.json"));
    SimRoute route;
    std::string error;
    EXPECT_TRUE(SimCommandLine::ParseRoute(text, route, error)) << error;
    setup.routes = {route};
    setup.maxSeconds = 14.0;
    MissionRunner runner(std::move(setup));
    runner.StepUntil(
        [&] {
            return scenario::Count(runner, "landing") + scenario::Count(runner, "destroyed") > 0;
        },
        14.0);
    return runner.Report();
}

TEST(ObjectsSentinelTest, TheSentinelSeesAShipFlyingStraightAtThePlanet) {
    const SimReport report = FlyWatchfulMoon("0,5");
    EXPECT_EQ(report.landings, 0);
    ASSERT_EQ(report.losses, 1);
    EXPECT_EQ(report.EventsOf("destroyed")[0].cause, "sentinel");
}

TEST(ObjectsSentinelTest, TheSwitchTurnsTheSentinelOffAndTheShipLands) {
    const SimReport report = FlyWatchfulMoon("3.2,-4 -1.5,-1 -1.5,3.5 0,5");
    EXPECT_EQ(report.landings, 1);
    EXPECT_EQ(report.losses, 0);
}

}  // namespace
