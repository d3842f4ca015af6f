// Flights on the real mission scene: a route takes the same time at any frame rate, a landed
// ship always comes back for the next route, the arrows of a lost route all vanish, and every
// loss shows its explosion before the mission is decided.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "game/mission/arrows_spawner.h"
#include "game/mission/fuel_controller.h"
#include "game/mission/spaceship.h"
#include "game/sim/mission_content.h"
#include "game/sim/sim_options.h"
#include "mission_scenario.h"

namespace {

using scenario::Count;

// Seconds from the start of the first flight to its landing.
double FlightSeconds(const SimReport& report) {
    const std::vector<SimEvent> started = report.EventsOf("flight-started");
    const std::vector<SimEvent> landed = report.EventsOf("landing");
    if (started.empty() || landed.empty()) {
        ADD_FAILURE() << "the route did not land";
        return 0.0;
    }
    return landed[0].t - started[0].t;
}

TEST(MissionFlightTest, ARouteTakesTheSameTimeAtAnyFrameRate) {
    // A route with many turns: every arrow reached used to cost a frame standing still.
    const SimRoute zigzag = {
        {-2.0f, -6.0f}, {2.0f, -3.0f}, {-2.0f, 0.0f}, {2.0f, 2.0f}, scenario::PLANET_AT};
    struct Run {
        int fps;
        double seconds;
    };
    std::vector<Run> runs;
    for (int fps : {20, 30, 60, 120}) {
        MissionSetup setup = scenario::Setup(scenario::Level());
        setup.fps = fps;
        setup.routes = {zigzag};
        setup.maxSeconds = 60.0;
        MissionRunner runner(std::move(setup));
        ASSERT_TRUE(runner.StepUntil([&] { return Count(runner, "landing") > 0; }, 60.0))
            << fps << " fps";
        runs.push_back({fps, FlightSeconds(runner.Report())});
    }
    for (const Run& a : runs) {
        for (const Run& b : runs) {
            const double frame = 1.0 / std::min(a.fps, b.fps);
            EXPECT_LE(std::fabs(a.seconds - b.seconds), frame + 1e-6)
                << a.fps << " fps: " << a.seconds << " s, " << b.fps << " fps: " << b.seconds
                << " s";
        }
    }
}

TEST(MissionFlightTest, ALandedShipComesBackWhenTheRefuelOutlastsTheWait) {
    struct Case {
        const char* what;
        int fps;
        int tank;
        int percent;
        float left;  // fuel left when the route is drawn
    };
    const Case cases[] = {
        {"a large refuel", 60, 10000, 100, 1000.0f},
        {"a slow frame rate", 5, 1000, 20, 700.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MissionSetup setup = scenario::Setup(scenario::Level());
        setup.fps = c.fps;
        setup.gameData.mission.spaceship.fuel.total = c.tank;
        setup.gameData.mission.spaceship.fuel.fuelOnLanding = c.percent;
        setup.routes = {scenario::RouteToPlanet(), scenario::RouteToPlanet()};
        setup.maxSeconds = 120.0;
        MissionRunner runner(std::move(setup));
        scenario::WaitForShip(runner);
        runner.Ship()->fuelController->SetFuel(c.left);
        ASSERT_TRUE(runner.StepUntil([&] { return Count(runner, "landing") > 0; }, 60.0));
        EXPECT_TRUE(runner.StepUntil([&] { return Count(runner, "landing") > 1; }, 60.0))
            << "the next ship never came back";
        EXPECT_TRUE(runner.Ship()->GetGameObject().ActiveInHierarchy());
    }
}

TEST(MissionFlightTest, TheArrowsOfALostRouteAllVanishWhateverTheNextShipDoes) {
    // A rock just above the waiting ship; the first route runs through it and then zigzags
    // across the field to the planet, so its clearing takes seconds after the crash.
    const Quorvell::Data::LevelData level =
        scenario::Level({scenario::Object("asteroid", "rock", 0.0f, -6.0f)});
    SimRoute longRoute = {{0.0f, -4.5f}};
    for (int leg = 0; leg < 10; ++leg) {
        longRoute.push_back({leg % 2 == 0 ? -4.5f : 4.5f, -4.0f + 0.8f * static_cast<float>(leg)});
    }
    longRoute.push_back(scenario::PLANET_AT);
    struct Case {
        const char* what;
        SimRoute next;
        const char* ends;  // the event that ends the next ship's flight
    };
    const Case cases[] = {
        {"the next ship crashes too", scenario::RouteToPlanet(), "destroyed"},
        {"the next ship lands", {{2.5f, -7.5f}, {2.5f, 1.0f}, scenario::PLANET_AT}, "landing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MissionSetup setup = scenario::Setup(level);
        setup.maxSeconds = 90.0;
        MissionRunner runner(std::move(setup));
        scenario::WaitForShip(runner);
        scenario::Draw(runner, longRoute);
        ASSERT_TRUE(runner.StepUntil([&] { return Count(runner, "destroyed") > 0; }, 10.0));
        const size_t laid = runner.Spawner()->Instantiated.size();
        ASSERT_GT(laid * ArrowsSpawner::CLEAR_ARROWS_TIME, 5.0) << "a clearing of seconds";
        // The next ship flies while the old route is still being cleared.
        scenario::WaitForShip(runner);
        ASSERT_GT(scenario::ActiveCopies(runner, "arrow"), 0);
        const int endsBefore = Count(runner, c.ends);
        const engine::Vec3 at = runner.Ship()->GetTransform().Position();
        runner.Press({at.x, at.y});
        runner.Step();
        engine::Vec2 from{at.x, at.y};
        for (const engine::Vec2& point : c.next) {
            const float length = engine::Vec2::Distance(from, point);
            for (float done = 0.35f; done < length; done += 0.35f) {
                runner.Move(from + (point - from) * (done / length));
                runner.Step();
            }
            runner.Move(point);
            runner.Step();
            from = point;
        }
        runner.Release();
        ASSERT_TRUE(runner.StepUntil([&] { return Count(runner, c.ends) > endsBefore; }, 10.0));
        // Long enough for both routes' clearings to have ended.
        runner.StepSeconds(laid * ArrowsSpawner::CLEAR_ARROWS_TIME);
        EXPECT_EQ(scenario::ActiveCopies(runner, "arrow"), 0);
    }
}

TEST(MissionFlightTest, EveryLossShowsItsExplosionAndTheLastOnePlaysBeforeTheOutcome) {
    struct Case {
        const char* what;
        const char* level;  // a bundled published level, or "" for a planet alone
        const char* route;
        int tank;  // 0: the shipped tank
        const char* cause;
    };
    const Case cases[] = {
        {"seen by a sentinel", "009.json", "0,5", 0, "sentinel"},
        {"in a gate's beam", "010.json", "0,5", 0, "laser"},
        {"out of fuel", "", "0,5", 10, "fuel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MissionSetup setup =
            scenario::Setup(std::string(c.level).empty()
                                ? scenario::Level()
                                : MissionContent::LoadLevel(MissionContent::BundledDir() /
                                                            "levels" / "published" / c.level));
        setup.gameData.mission.landings = 1;  // a single ship: its loss decides the mission
        if (c.tank > 0) {
            setup.gameData.mission.spaceship.fuel.total = c.tank;
        }
        SimRoute route;
        std::string error;
        ASSERT_TRUE(SimCommandLine::ParseRoute(c.route, route, error)) << error;
        setup.routes = {route};
        setup.maxSeconds = 30.0;
        MissionRunner runner(std::move(setup));
        ASSERT_TRUE(runner.StepUntil([&] { return Count(runner, "destroyed") > 0; }, 20.0));
        EXPECT_EQ(runner.Report().EventsOf("destroyed")[0].cause, c.cause);
        runner.Step();
        EXPECT_GE(scenario::ActiveCopies(runner, "explosion"), 1) << "the ship bursts";
        runner.StepSeconds(0.5);
        EXPECT_LT(runner.Ship()->GetTransform().LocalScale().x, 0.05f) << "and is gone";
        const SimReport report = runner.Run();
        EXPECT_EQ(report.outcome, "failed");
        const double lostAt = report.EventsOf("destroyed")[0].t;
        ASSERT_EQ(report.EventsOf("mission-failed").size(), 1u);
        const double decidedAfter = report.EventsOf("mission-failed")[0].t - lostAt;
        EXPECT_GE(decidedAfter, Spaceship::LAST_LOSS_WAIT_TIME - 1e-6);
        EXPECT_LT(decidedAfter, Spaceship::LAST_LOSS_WAIT_TIME + 0.5);
    }
}

}  // namespace
