// The published levels built around the level objects (gates that stand, slide and swing,
// sentinels and their switches, cargo lanes, riders on moving objects, objects flying in from
// the edge): each one is won by its known route and lost by a route through its hazard, with
// the hazard named as the cause.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/mission/game_manager.h"
#include "game/objects/level_object.h"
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

MissionSetup SetupOf(const char* file) {
    return scenario::Setup(
        MissionContent::LoadLevel(MissionContent::BundledDir() / "levels" / "published" / file));
}

SimReport Fly(const ObjectLevel& level, const char* text) {
    MissionSetup setup = SetupOf(level.file);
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
    // The door slides right while the ship climbs on the left.
    {"SlidingDoor", "011.json", "-3,-3 -3,2.5 0,5.2", "3,-3 3,2.5 0,5.2", "laser"},
    // The see-saw arms of the sentinel: the west arm is down when the ship passes it.
    {"Lighthouse", "012.json", "-4.6,-4 -4.6,2.5 0,5.6", "4.6,-3 4.6,1.5 0,5.6", "laser"},
    // A gap in the traffic on the east side.
    {"CargoLanes", "013.json", "3.5,-6 3.5,4 0,5.4", "0,5.4", "obstacle"},
    // Through the breaker, the barrier is down while the ship crosses it.
    {"PowerCut", "014.json", "-3.6,-2.6 -3,0.6 1.2,5", "1.2,5", "laser"},
    // West of the drifting cluster, which has moved east by the time the ship passes.
    {"Moonlets", "015.json", "-2,-4 -2,2.5 0,5.2", "0,5.2", "obstacle"},
    // Up the west side and over the top, out of the sentinel's sweep.
    {"MeteorWatch", "016.json", "-3.5,-3 -3.5,4 -1,5.8 2.4,5", "2.4,4.5", "sentinel"},
};

std::string NameOf(const ::testing::TestParamInfo<ObjectLevel>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Published, ObjectLevelsTest, ::testing::ValuesIn(LEVELS), NameOf);

// The live object of the running mission named `id`, or null.
LevelObject* Find(const char* id) {
    if (GameManager::SharedInstance == nullptr) {
        return nullptr;
    }
    for (LevelObject* object : GameManager::SharedInstance->GetLevelObjects()) {
        if (object != nullptr && object->Id() == id) {
            return object;
        }
    }
    return nullptr;
}

// Steps `runner` until the object named `id` has appeared (at most 3 s); it, or null.
LevelObject* StepUntilShown(MissionRunner& runner, const char* id) {
    LevelObject* found = nullptr;
    runner.StepUntil(
        [&] {
            found = Find(id);
            return found != nullptr && found->GetGameObject().ActiveInHierarchy();
        },
        3.0);
    return found != nullptr && found->GetGameObject().ActiveInHierarchy() ? found : nullptr;
}

engine::Vec3 WorldOf(const LevelObject* object) {
    return object->GetTransform().Position();
}

TEST(ObjectLevelsRidersTest, TheMoonletsKeepTheirPlaceOnTheDriftingRock) {
    MissionRunner runner(SetupOf("015.json"));
    LevelObject* mother = StepUntilShown(runner, "mother");
    ASSERT_NE(mother, nullptr) << "the drifting rock never showed";
    runner.Step();
    const char* riders[] = {"moonlet-north", "moonlet-south"};
    engine::Vec3 start[2];
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(Find(riders[i]), nullptr) << riders[i];
        start[i] = WorldOf(Find(riders[i])) - WorldOf(mother);
    }
    const engine::Vec3 motherBefore = WorldOf(mother);
    runner.StepSeconds(2.0);
    EXPECT_GT(WorldOf(mother).x - motherBefore.x, 1.5f) << "the rock drifts east";
    for (int i = 0; i < 2; ++i) {
        const engine::Vec3 offset = WorldOf(Find(riders[i])) - WorldOf(mother);
        EXPECT_NEAR(offset.x, start[i].x, 0.02f) << riders[i];
        EXPECT_NEAR(offset.y, start[i].y, 0.02f) << riders[i];
    }
}

TEST(ObjectLevelsRidersTest, MeteorsFlyInFromBeyondTheEdgeAndComeBack) {
    // Half the width of the portrait view around the origin, world units.
    constexpr float VIEW_HALF_WIDTH = 10.0f * 9.0f / 16.0f;
    MissionRunner runner(SetupOf("016.json"));
    LevelObject* meteor = StepUntilShown(runner, "meteor-1");
    ASSERT_NE(meteor, nullptr) << "the meteor never showed";
    EXPECT_GT(WorldOf(meteor).x, VIEW_HALF_WIDTH) << "it waits beyond the east edge";
    runner.StepSeconds(3.0);
    EXPECT_LT(WorldOf(meteor).x, VIEW_HALF_WIDTH - 1.0f) << "it has flown into the view";
    // Once it has left by the west edge it is switched off and enters from the east again.
    ASSERT_TRUE(
        runner.StepUntil([&] { return !meteor->GetGameObject().ActiveInHierarchy(); }, 10.0));
    ASSERT_TRUE(runner.StepUntil([&] { return meteor->GetGameObject().ActiveInHierarchy(); }, 5.0));
    EXPECT_GT(WorldOf(meteor).x, VIEW_HALF_WIDTH);
}

}  // namespace
