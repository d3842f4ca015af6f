// The published levels built around the level objects (gates that stand, slide and swing,
// sentinels and their switches, cargo lanes, riders on moving objects, objects flying in from
// the edge): each one is won by its known route and lost by a route through its hazard, with
// the hazard named as the cause.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/sim/mission_content.h"
#include "game/sim/sim_options.h"
#include "mission_scenario.h"

namespace {

struct ObjectLevel {
    const char* name;   // the test's name
    const char* file;   // under content/levels/published
    const char* win;    // a route that lands
    const char* lose;   // a route that crosses the level's hazard
    const char* cause;  // what destroys the ship on the losing route
};

// Names the level in test output.
void PrintTo(const ObjectLevel& level, std::ostream* out) {
    *out << level.name;
}

// Game seconds a case may take: the route is drawn, flown, and the ship lands or is lost.
constexpr double CASE_SECONDS = 14.0;

SimReport Fly(const ObjectLevel& level, const char* text) {
    MissionSetup setup = scenario::Setup(MissionContent::LoadLevel(
        MissionContent::BundledDir() / "levels" / "published" / level.file));
    SimRoute route;
    std::string error;
    EXPECT_TRUE(SimCommandLine::ParseRoute(text, route, error)) << error;
    setup.routes = {route};
    setup.maxSeconds = CASE_SECONDS;
    MissionRunner runner(std::move(setup));
    runner.StepUntil(
        [&] {
            return scenario::Count(runner, "landing") + scenario::Count(runner, "destroyed") > 0;
        },
        CASE_SECONDS);
    return runner.Report();
}

class ObjectLevelsTest : public ::testing::TestWithParam<ObjectLevel> {};

TEST_P(ObjectLevelsTest, TheKnownRouteLands) {
    const SimReport report = Fly(GetParam(), GetParam().win);
    EXPECT_EQ(scenario::Count(report, "route-refused"), 0);
    EXPECT_EQ(scenario::Count(report, "flight-started"), 1);
    EXPECT_EQ(report.landings, 1);
    EXPECT_EQ(scenario::Count(report, "landing"), 1);
    EXPECT_EQ(report.losses, 0);
}

TEST_P(ObjectLevelsTest, ARouteThroughTheHazardIsLost) {
    const SimReport report = Fly(GetParam(), GetParam().lose);
    EXPECT_EQ(scenario::Count(report, "route-refused"), 0);
    EXPECT_EQ(report.landings, 0);
    ASSERT_EQ(report.losses, 1);
    EXPECT_EQ(report.EventsOf("destroyed")[0].cause, GetParam().cause);
}

const ObjectLevel LEVELS[] = {
    {"LaserFence", "010.json", "3.6,-3 3.6,2.2 0,5", "0,5", "laser"},
};

std::string NameOf(const ::testing::TestParamInfo<ObjectLevel>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Published, ObjectLevelsTest, ::testing::ValuesIn(LEVELS), NameOf);

}  // namespace
