// The published levels built around a bonus: flown with it they land, flown the same way
// without it the ship is lost.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "bonus_scenario.h"
#include "game/sim/mission_content.h"
#include "game/sim/sim_options.h"
#include "mission_scenario.h"

namespace {

struct BonusLevel {
    const char* name;   // the test's name
    const char* file;   // under content/levels/published
    const char* bonus;  // the bonus used
    double useAfter;    // seconds of flight before it is used
    const char* route;  // the route flown
    const char* loss;   // the cause of the loss without the bonus
};

void PrintTo(const BonusLevel& level, std::ostream* out) {
    *out << level.name;
}

// Long Haul's fences leave a gap at alternate ends: the route weaves through every one, passing
// high over the fence below and low under the fence above.
constexpr const char* LONG_HAUL_ROUTE =
    "4.5,-8.5 4.5,-6.5 -4.5,-6.8 -4.5,-5 4.5,-5.3 4.5,-3.5 -4.5,-3.8 -4.5,-2 4.5,-2.3 "
    "4.5,-0.5 -4.5,-0.8 -4.5,1 4.5,0.7 4.5,2.5 -4.5,2.2 -4.5,4 4.5,3.7 4.5,5.3 -1,5.7";

class BonusLevelsTest : public ::testing::TestWithParam<BonusLevel> {};

SimReport Fly(const BonusLevel& level, bool withBonus) {
    MissionSetup setup = scenario::Setup(MissionContent::LoadLevel(
        MissionContent::BundledDir() / "levels" / "published" / level.file));
    SimRoute route;
    std::string error;
    EXPECT_TRUE(SimCommandLine::ParseRoute(level.route, route, error)) << error;
    setup.routes = {route};
    setup.bonuses = std::vector<Quorvell::Data::BonusData>{{level.bonus, 1}};
    setup.maxSeconds = 60.0;
    MissionRunner runner(std::move(setup));
    bonus_scenario::WaitForFlight(runner);
    runner.StepSeconds(level.useAfter);
    if (withBonus) {
        bonus_scenario::TapAndStep(runner, bonus_scenario::Slot(level.bonus));
    }
    bonus_scenario::StepUntilDecided(runner, 30.0);
    return runner.Report();
}

TEST_P(BonusLevelsTest, WithTheBonusTheShipLands) {
    const SimReport report = Fly(GetParam(), true);
    EXPECT_EQ(scenario::Count(report, "bonus-used"), 1);
    EXPECT_EQ(report.landings, 1);
    EXPECT_EQ(report.losses, 0);
}

TEST_P(BonusLevelsTest, WithoutItTheShipIsLost) {
    const SimReport report = Fly(GetParam(), false);
    EXPECT_EQ(report.landings, 0);
    ASSERT_EQ(report.losses, 1);
    EXPECT_EQ(report.EventsOf("destroyed")[0].cause, GetParam().loss);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, BonusLevelsTest,
    ::testing::Values(BonusLevel{"RockWall", "017.json", "cannon", 0.0, "0,5.5", "obstacle"},
                      BonusLevel{"SentinelField", "018.json", "invisibility", 0.0, "0,5.5",
                                 "sentinel"},
                      BonusLevel{"DriftingBelt", "019.json", "barrier", 0.0, "0,5.5", "obstacle"},
                      // The fuel tops the tank up: it is taken once half the tank is burnt.
                      BonusLevel{"LongHaul", "020.json", "fuel", 10.0, LONG_HAUL_ROUTE, "fuel"}),
    [](const ::testing::TestParamInfo<BonusLevel>& info) { return info.param.name; });

}  // namespace
