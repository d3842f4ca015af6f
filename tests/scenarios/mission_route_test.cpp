// Drawing routes on the real mission scene: where a press must begin, what makes the ship fly,
// and how often a flight lands.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/mission/arrows_spawner.h"
#include "game/mission/game_manager.h"
#include "game/mission/spaceship.h"
#include "mission_scenario.h"

namespace {

using scenario::Count;

TEST(MissionRouteTest, APressBesideTheShipLaysNothing) {
    MissionRunner runner(scenario::Setup(scenario::Level()));
    scenario::WaitForShip(runner);
    const engine::Vec3 ship = runner.Ship()->GetTransform().Position();
    // A drag that starts a ship's width to the side and runs up to the planet.
    const engine::Vec2 start{ship.x + 1.5f, ship.y};
    runner.Press(start);
    runner.Step();
    for (int i = 1; i <= 60; ++i) {
        runner.Move({start.x, start.y + 0.25f * static_cast<float>(i)});
        runner.Step();
    }
    EXPECT_FALSE(runner.Spawner()->CanInstantiate());
    EXPECT_TRUE(runner.Spawner()->Instantiated.empty());
    EXPECT_EQ(scenario::ActiveCopies(runner, "arrow"), 0);
    runner.Release();
    runner.StepSeconds(1.0);
    EXPECT_EQ(Count(runner, "route-started"), 0);
    EXPECT_EQ(Count(runner, "flight-started"), 0);
    EXPECT_FALSE(runner.Ship()->IsMoving);
}

TEST(MissionRouteTest, AnArrowOnThePlanetStartsTheFlight) {
    MissionRunner runner(scenario::Setup(scenario::Level()));
    scenario::WaitForShip(runner);
    const engine::Vec3 ship = runner.Ship()->GetTransform().Position();
    runner.Press({ship.x, ship.y});
    runner.Step();
    // Up to just below the planet's rim: arrows are laid, but nothing flies yet.
    float y = ship.y;
    while (y < scenario::PLANET_AT.y - 2.0f) {
        y += 0.1f;
        runner.Move({0.0f, y});
        runner.Step();
    }
    EXPECT_TRUE(runner.Spawner()->CanInstantiate());
    EXPECT_GT(runner.Spawner()->Instantiated.size(), 10u);
    EXPECT_EQ(Count(runner, "flight-started"), 0);
    EXPECT_FALSE(runner.Ship()->IsMoving);
    // Onto the planet: the first arrow that touches it starts the flight.
    while (Count(runner, "flight-started") == 0 && y < scenario::PLANET_AT.y) {
        y += 0.1f;
        runner.Move({0.0f, y});
        runner.Step();
    }
    ASSERT_EQ(Count(runner, "flight-started"), 1);
    EXPECT_TRUE(runner.Ship()->IsMoving);
    EXPECT_FALSE(runner.Spawner()->CanInstantiate());
    const engine::Vec3 last = runner.Spawner()->Instantiated.back()->GetTransform().Position();
    EXPECT_LT(scenario::PLANET_AT.y - last.y, 1.0f) << "the last arrow lies on the planet";
    // Moving on after the flight began lays no more arrows.
    const size_t arrows = runner.Spawner()->Instantiated.size();
    runner.Move({0.5f, y + 0.5f});
    runner.Step();
    EXPECT_EQ(runner.Spawner()->Instantiated.size(), arrows);
}

TEST(MissionRouteTest, LiftingTheFingerBeforeThePlanetWipesTheRoute) {
    MissionRunner runner(scenario::Setup(scenario::Level()));
    scenario::WaitForShip(runner);
    scenario::Draw(runner, {{0.0f, -5.0f}});
    EXPECT_EQ(Count(runner, "route-started"), 1);
    EXPECT_EQ(Count(runner, "route-cancelled"), 1);
    EXPECT_TRUE(runner.Spawner()->Instantiated.empty());
    EXPECT_EQ(scenario::ActiveCopies(runner, "arrow"), 0);
    EXPECT_TRUE(runner.Ship()->IsValid()) << "the ship can take the next route";
}

TEST(MissionRouteTest, AFlightThatReachesThePlanetLandsExactlyOnce) {
    MissionSetup setup = scenario::Setup(scenario::Level());
    setup.routes = {scenario::RouteToPlanet()};
    MissionRunner runner(std::move(setup));
    ASSERT_TRUE(runner.StepUntil([&] { return Count(runner, "landing") > 0; }, 15.0));
    // The shrinking ship sits on the planet for a while; nothing lands twice.
    runner.StepSeconds(3.0);
    EXPECT_EQ(Count(runner, "landing"), 1);
    EXPECT_EQ(runner.Manager()->Landings(), 1);
    EXPECT_EQ(runner.Ship()->Lives, 2);
    EXPECT_EQ(Count(runner, "destroyed"), 0);
    // The next ship is back at its launch point and ready for a route.
    EXPECT_TRUE(runner.Ship()->IsValid());
    EXPECT_TRUE(runner.Ship()->GetGameObject().ActiveInHierarchy());
}

TEST(MissionRouteTest, APointerScriptDrawsLikeAFinger) {
    MissionSetup setup = scenario::Setup(scenario::Level());
    // The ship waits from a third of a second on; the drag goes straight up to the planet.
    setup.script.push_back({1.0, PointerStep::Kind::Press, scenario::SHIP_WAIT, ""});
    for (int i = 1; i <= 140; ++i) {
        setup.script.push_back({1.0 + i / 60.0,
                                PointerStep::Kind::Move,
                                {0.0f, scenario::SHIP_WAIT.y + 0.1f * static_cast<float>(i)},
                                ""});
    }
    setup.script.push_back({4.0, PointerStep::Kind::Release, {}, ""});
    setup.maxSeconds = 12.0;
    MissionRunner runner(std::move(setup));
    const SimReport report = runner.Run();
    EXPECT_EQ(Count(report, "route-started"), 1);
    ASSERT_EQ(Count(report, "flight-started"), 1);
    EXPECT_GE(report.EventsOf("route-started")[0].t, 1.0);
    EXPECT_EQ(report.landings, 1);
}

}  // namespace
