// Every level that ships with the game can be finished by a new player: a known route from
// the waiting ship lands on the planet, and where the level is a puzzle, the direct route
// crashes.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "game/sim/mission_content.h"
#include "game/sim/sim_options.h"
#include "mission_scenario.h"

namespace {

struct BundledLevel {
    const char* name;    // the test's name
    const char* file;    // under content/levels/published
    const char* route;   // a route that lands
    const char* direct;  // a route straight at the planet that crashes, or null
};

// Names the level in test output.
void PrintTo(const BundledLevel& level, std::ostream* out) {
    *out << level.name;
}

class BundledLevelsTest : public ::testing::TestWithParam<BundledLevel> {};
class PuzzleLevelsTest : public ::testing::TestWithParam<BundledLevel> {};

SimRoute Route(const char* text) {
    SimRoute route;
    std::string error;
    EXPECT_TRUE(SimCommandLine::ParseRoute(text, route, error)) << error;
    return route;
}

SimReport Fly(const BundledLevel& level, const char* route) {
    MissionSetup setup = scenario::Setup(MissionContent::LoadLevel(
        MissionContent::BundledDir() / "levels" / "published" / level.file));
    setup.routes = {Route(route)};
    setup.maxSeconds = 14.0;
    MissionRunner runner(std::move(setup));
    runner.StepUntil(
        [&] {
            return scenario::Count(runner, "landing") + scenario::Count(runner, "destroyed") > 0;
        },
        setup.maxSeconds);
    return runner.Report();
}

TEST_P(BundledLevelsTest, AKnownRouteLands) {
    const SimReport report = Fly(GetParam(), GetParam().route);
    EXPECT_EQ(report.landings, 1);
    EXPECT_EQ(report.losses, 0);
    EXPECT_EQ(scenario::Count(report, "route-refused"), 0);
}

TEST_P(PuzzleLevelsTest, TheDirectRouteCrashes) {
    const SimReport report = Fly(GetParam(), GetParam().direct);
    EXPECT_EQ(report.landings, 0);
    ASSERT_EQ(report.losses, 1);
    EXPECT_EQ(report.EventsOf("destroyed")[0].cause, "obstacle");
}

TEST(BundledLevelsFolderTest, HoldsEightPublishedLevelsTheStoreImports) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(MissionContent::BundledDir() /
                                                                 "levels" / "published")) {
        if (entry.path().extension() == ".json") {
            const auto level = MissionContent::LoadLevel(entry.path());
            EXPECT_FALSE(level.title.empty()) << entry.path();
            ASSERT_FALSE(level.levelObjects.empty()) << entry.path();
            EXPECT_EQ(level.levelObjects[0].type, "planet") << entry.path();
            ++count;
        }
    }
    EXPECT_GE(count, 8);
}

const BundledLevel LEVELS[] = {
    {"FirstLight", "001.json", "0,-4 0,4.5", nullptr},
    {"SideStep", "002.json", "2.6,4", nullptr},
    {"OneRock", "003.json", "2,-5 2,1.5 0,4.5", "0,4.5"},
    {"TheGap", "004.json", "0,0 0,4.5", nullptr},
    {"Detour", "005.json", "4.4,-3 4.4,2.5 0,5", "0,5"},
    {"Slalom", "006.json", "1.5,-5.2 1.5,-3.8 -1.6,-0.9 -1.6,0.2 1.5,2.6 1.5,5.2", "1.5,5.2"},
    {"GuardedMoon", "007.json", "0,-2 0,4.8", nullptr},
    {"AsteroidBelt", "008.json", "0,-5.6 2.2,-4.2 2.2,-0.6 0.3,1.2 -0.6,2.6 -2.6,5.4", "-2.6,5.4"},
};

// The levels whose direct route is blocked.
const BundledLevel PUZZLES[] = {LEVELS[2], LEVELS[4], LEVELS[5], LEVELS[7]};

std::string NameOf(const ::testing::TestParamInfo<BundledLevel>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Published, BundledLevelsTest, ::testing::ValuesIn(LEVELS), NameOf);
INSTANTIATE_TEST_SUITE_P(Published, PuzzleLevelsTest, ::testing::ValuesIn(PUZZLES), NameOf);

}  // namespace
