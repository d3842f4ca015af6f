/*
 * Flies a ship through a mission built by the shared fixture and checks what happens to it on
 * entry, in flight, on landing, on loss and while paused. Most tests first set config values, then
 * call LoadMission, then draw a route of arrows to the planet and step frames until a landing or a
 * loss is seen. Landings are read from the manager, losses from the cause strings that the fixture
 * collects through the static OnShipDestroyed event. Timings are checked by stepping to just
 * before and just after the expected moment, at 0.02 s a frame unless a test sets its own frame
 * length.
 */
#include "game/mission/spaceship.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/require.h"
#include "engine/core/subscription.h"
#include "game/mission/mission_fixture.h"

namespace {

using engine::Vec2;

class SpaceshipTest : public mission_test::MissionFixture {
protected:
    void SetUp() override {
        MissionFixture::SetUp();
        // The listener captures this fixture, while the event is static and outlives it. The
        // returned id is kept so that TearDown can take off exactly this listener.
        destroyedListener = MissionEvents::OnShipDestroyed.AddListener(
            [this](const std::string& cause) { causes.push_back(cause); });
    }
    void TearDown() override {
        // Goes before the base teardown: a listener left behind would push into the vector of a
        // destroyed fixture when a later test loses a ship.
        MissionEvents::OnShipDestroyed.RemoveListener(destroyedListener);
        MissionFixture::TearDown();
    }
    int ActiveExplosions() const {
        int count = 0;
        // Objects stay in the pool's list whether in use or not, so only the active ones are
        // explosions being shown.
        for (engine::GameObject* e : pool->PooledObjects(EXPLOSIONS)) {
            count += e->ActiveSelf() ? 1 : 0;
        }
        return count;
    }
    // The ship is back on its launch line, rising or waiting, and can take a route.
    bool ShipIsBack() const {
        // Checks the whole strip from the launch point at y = -8 up to WAIT_Y, with 0.01 to spare
        // at both ends. A ship that is active there but not yet valid, or still away after a
        // landing, does not count as back.
        const Vec2 at = ShipPosition();
        return ship->GetGameObject().ActiveSelf() && ship->IsValid() && std::abs(at.x) < 0.01f &&
               at.y >= -8.01f && at.y <= WAIT_Y + 0.01f;
    }

    std::vector<std::string> causes;
    engine::ListenerId destroyedListener = 0;
};

TEST_F(SpaceshipTest, TheShipRisesToItsWaitingPointOnEntry) {
    LoadMission(false);
    Frames(1);
    // Two steps of 2 x speed: one when the entry starts, one in the frame's routines.
    EXPECT_LT(Vec2::Distance(ShipPosition(), {0.0f, -8.0f}), 0.81f);
    EXPECT_TRUE(ship->IsEntering());
    Frames(30);
    EXPECT_LT(Vec2::Distance(ShipPosition(), {0.0f, WAIT_Y}), 0.11f);
    EXPECT_FALSE(ship->IsEntering());
    EXPECT_TRUE(ship->IsValid());
    EXPECT_EQ(ship->Lives, 3);
    EXPECT_FLOAT_EQ(fuel->Fuel(), 1000.0f);
}

// Pins the order of a landing: the last arrow goes out, the landing is told one frame later, and
// the ship then stays invalid until its reset. The listener counts calls as well as noting the
// frame, so a landing told twice would show.
TEST_F(SpaceshipTest, ARouteOnThePlanetIsFlownAndLandsOnceOnTheFrameAfterTheLastArrow) {
    LoadMission();
    int landings = 0;
    int64_t landingFrame = -1;
    ship->OnTargetReached.AddListener([&] {
        ++landings;
        landingFrame = engine::Time::FrameCount();
    });
    DrawRouteToPlanet();
    ASSERT_TRUE(RunUntil([&] { return ship->IsMoving; }, 5));
    EXPECT_FALSE(spawner->CanInstantiate());
    EXPECT_TRUE(ship->fire->ActiveSelf());
    // A copy, because the reset empties the spawner's own list while the test still needs the last
    // arrow of the route.
    const std::vector<engine::GameObject*> route = spawner->Instantiated;
    ASSERT_GE(route.size(), 10u);
    Release({0.0f, PLANET_Y});  // lifting the finger in flight changes nothing
    // An arrow is switched off when the ship reaches it. With 12 arrows and 3 steps flown, 9 must
    // still be showing, so a change caused by the release would upset the balance.
    EXPECT_EQ(static_cast<size_t>(ActiveArrows()), route.size() - ship->Steps());

    int64_t lastArrowFrame = -1;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Kept from the first check that finds the last arrow off; the guard on the negative
            // start value stops later checks from moving it on.
            if (lastArrowFrame < 0 && !route.back()->ActiveSelf()) {
                lastArrowFrame = engine::Time::FrameCount();
            }
            return landings > 0;
        },
        400));
    EXPECT_EQ(landingFrame, lastArrowFrame + 1);
    const engine::Vec3 last = route.back()->GetTransform().Position();
    // The ship reaches an arrow on the rim of its reach (0.05), up to rounding.
    EXPECT_LE(Vec2::Distance(ShipPosition(), {last.x, last.y}), 0.05f + 1e-5f);
    EXPECT_FALSE(ship->IsValid());  // until the reset
    EXPECT_EQ(manager->Landings(), 1);
    EXPECT_EQ(ship->Lives, 2);
    EXPECT_FALSE(ship->IsMoving);
    EXPECT_FALSE(ship->fire->ActiveSelf());

    // The refuel ends, the ship object goes away, and the reset brings it back 1.5 s later.
    Frames(60);
    EXPECT_EQ(landings, 1);
    EXPECT_FALSE(ship->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(fuel->Fuel(), 1000.0f);
    // Brings the time since the landing to 80 frames, 1.6 s, just past the 1.5 s reset. The checks
    // above were made at 60 frames, 1.2 s, when the ship was still away.
    Frames(20);
    EXPECT_TRUE(ShipIsBack());
    EXPECT_TRUE(spawner->Instantiated.empty());
    EXPECT_EQ(ship->Steps(), 0);
    EXPECT_TRUE(causes.empty());
}

// With no fuel missing there is no refuel to wait for, so the ship object is inactive as soon as
// the landing is counted. The delayed reset has to run although that object is already off.
TEST_F(SpaceshipTest, ALandingOnAFullTankPutsTheShipAwayAtOnceAndStillResetsIt) {
    config.mission.spaceship.fuel.consumption = 0;  // nothing burns: the tank stays full
    LoadMission();
    DrawRouteToPlanet();
    Release({0.0f, PLANET_Y});
    ASSERT_TRUE(RunUntil([&] { return manager->Landings() == 1; }, 400));
    EXPECT_FALSE(ship->GetGameObject().ActiveSelf());
    Frames(70);  // 1.4 s
    EXPECT_FALSE(ship->GetGameObject().ActiveSelf());
    // 70 frames are 1.4 s and 80 are 1.6 s, so the two checks lie on either side of the 1.5 s
    // reset.
    Frames(10);
    EXPECT_TRUE(ShipIsBack());
    EXPECT_EQ(manager->Landings(), 1);
}

TEST_F(SpaceshipTest, TheShipTurnsItsNoseTowardsTheNextArrow) {
    LoadMission();
    // A route going right: the ship turns towards -90 degrees about z.
    Drag({0.0f, WAIT_Y}, {5.0f, WAIT_Y}, 0.6f);
    spawner->InstantiateObject({5.6f, WAIT_Y});
    // This route ends in empty space and no planet touch can start the flight, so the test starts
    // it by hand.
    ship->MoveTowardsArrows(nullptr);
    Frames(20);
    const float z = ship->GetTransform().Rotation().EulerZDegrees();
    // Folds the angle into -180 to 180. A right turn of 80 degrees may read as 280, which becomes
    // -80 and can be held against the negative bounds below.
    const float turned = z > 180.0f ? z - 360.0f : z;
    EXPECT_LT(turned, -45.0f);
    // One degree of slack past the quarter turn: the nose may settle at -90 but must not swing
    // beyond it.
    EXPECT_GT(turned, -91.0f);
    EXPECT_GT(ship->Direction.x, 0.0f);
}

// The loss and the clearing are timed apart: first the flight runs until a cause arrives, then
// single frames are stepped while the arrows still ahead go out one by one.
TEST_F(SpaceshipTest, ACrashDestroysTheShipAndClearsTheArrowsAheadOneEvery30Ms) {
    // 1/256 is exact in binary, so adding up frames brings no rounding drift into the measured
    // gaps. It is set before the mission loads.
    frame = 1.0f / 256.0f;  // a clearing wait then lasts 8 frames, 0.03125 s
    LoadMission();
    Frames(30);
    PutAsteroid({0.0f, 0.0f});
    DrawRouteToPlanet();
    const std::vector<engine::GameObject*> route = spawner->Instantiated;
    std::vector<double> vanishedAt(route.size(), -1.0);
    // Stamps an arrow the first time it is seen inactive. It has to run after each frame, since a
    // skipped frame would make a stamp late by that much and spoil the gaps.
    auto note = [&] {
        for (size_t i = 0; i < route.size(); ++i) {
            if (vanishedAt[i] < 0.0 && !route[i]->ActiveSelf()) {
                vanishedAt[i] = engine::Time::GameTime();
            }
        }
    };
    ASSERT_TRUE(RunUntil(
        [&] {
            // Noted before the result is returned, so that arrows which went out on the very frame
            // of the crash are stamped too.
            note();
            return !causes.empty();
        },
        600));
    EXPECT_EQ(causes, (std::vector<std::string>{MissionEvents::CAUSE_OBSTACLE}));
    EXPECT_EQ(ship->DestroyCause(), MissionEvents::CAUSE_OBSTACLE);
    EXPECT_FALSE(ship->IsMoving);
    EXPECT_FALSE(ship->IsValid());
    EXPECT_EQ(ActiveExplosions(), 1);
    // The ship comes from below and the rock is centred on y = 0, so it must burst before reaching
    // the centre.
    EXPECT_LT(ShipPosition().y, 0.0f);
    const size_t reached = static_cast<size_t>(ship->Steps());
    // Steps counts the arrows already reached, so it is also the index of the first one ahead:
    // with 4 reached of 20, arrows 4 to 19 remain, which is 16.
    const size_t ahead = route.size() - reached;
    ASSERT_GE(ahead, 5u);

    // 8 frames for each arrow ahead and 8 more to spare, so the last one has gone out before the
    // gaps are compared.
    for (int i = 0; i < 8 * static_cast<int>(ahead) + 8; ++i) {
        Frames(1);
        note();
    }
    // Starts one past the first arrow ahead, because the gap before that one belongs to the flight
    // and not to the clearing. A wait of 8 frames is 0.00125 s over 30 ms, inside the tolerance of
    // 0.0015.
    for (size_t i = reached + 1; i < route.size(); ++i) {
        EXPECT_NEAR(vanishedAt[i] - vanishedAt[i - 1], ArrowsSpawner::CLEAR_ARROWS_TIME, 0.0015)
            << "arrow " << i << " of " << route.size() << ", reached " << reached;
    }
    EXPECT_EQ(ActiveArrows(), 0);
    // After 2.2 s the next ship waits at the launch point.
    ASSERT_TRUE(RunUntil([&] { return ShipIsBack(); }, 700));
    EXPECT_EQ(ship->Lives, 2);
    EXPECT_EQ(manager->Landings(), 0);
}

TEST_F(SpaceshipTest, RunningDryInFlightStopsTheShipWhereItIsInAnExplosion) {
    config.mission.spaceship.fuel.total = 100;
    config.mission.spaceship.fuel.consumption = 40;
    LoadMission();
    DrawRouteToPlanet();
    ASSERT_TRUE(RunUntil([&] { return !causes.empty(); }, 100));
    EXPECT_EQ(causes, (std::vector<std::string>{MissionEvents::CAUSE_FUEL}));
    EXPECT_FLOAT_EQ(fuel->Fuel(), 0.0f);
    EXPECT_FALSE(fuel->IsBurning());
    EXPECT_EQ(ActiveExplosions(), 1);
    const Vec2 stopped = ShipPosition();
    // Stopping at least 2 units short of the planet shows that the tank ended the flight and not a
    // landing.
    EXPECT_LT(stopped.y, PLANET_Y - 2.0f);
    Frames(20);
    // Compared exactly: after 20 frames even a small remaining drift would fail.
    EXPECT_EQ(ShipPosition(), stopped);
    EXPECT_LT(ship->GetTransform().LocalScale().x, 0.01f) << "the ship vanished in the burst";
}

TEST_F(SpaceshipTest, ARouteOnAnEmptyTankCostsTheWaitingShipAtOnceAndResetsAfter2200Ms) {
    LoadMission();
    fuelSlider->SetValue(0.0f);  // the bar alone: the tank reads empty
    DrawRouteToPlanet();
    // Taken straight after the drawing, since the loss falls in the drawing itself, when the route
    // touches the planet.
    const double lostAt = engine::Time::GameTime();
    // More arrows reach the planet as the finger goes on: the route was ended, one ship lost.
    Drag({0.0f, PLANET_Y}, {1.0f, PLANET_Y}, 0.6f);
    ASSERT_EQ(causes, (std::vector<std::string>{MissionEvents::CAUSE_EMPTY_TANK}));
    EXPECT_FALSE(ship->IsMoving);
    EXPECT_EQ(ActiveExplosions(), 1) << "the waiting ship bursts";
    EXPECT_EQ(ship->Lives, 2);
    // The ship stays where it waited until the reset puts it on the launch point.
    ASSERT_TRUE(RunUntil([&] { return ShipPosition().y < -7.5f; }, 200));
    // The ship waits at WAIT_Y, so dropping below -7.5 can only come from the reset to the launch
    // point. The 0.05 s allows for a few frames between the loss and the reading of the clock.
    EXPECT_NEAR(engine::Time::GameTime() - lostAt, Spaceship::RESET_WAIT_TIME_ONFAIL, 0.05);
    EXPECT_TRUE(ShipIsBack());
}

TEST_F(SpaceshipTest, WithoutAnArrowSpawnerAnArrowOnThePlanetCountsNoLandingAndCostsNoShip) {
    withSpawner = false;
    // The fault is reported once, not at each touch, so the record of earlier reports is cleared
    // for this test to get its own.
    engine::Require::ResetReports();
    std::vector<std::string> errors;
    // Declared after errors, so it is destroyed before the vector that its handler writes to.
    const engine::Subscription logged =
        engine::Debug::OnMessage().Subscribe([&](engine::LogLevel level, const std::string& line) {
            if (level == engine::LogLevel::Error) {
                errors.push_back(line);
            }
        });
    LoadMission();
    engine::GameObject* arrow = pool->GetPooledObject(ARROWS);
    ASSERT_NE(arrow, nullptr);
    for (int touch = 0; touch < 2; ++touch) {
        // The event is raised by hand with an arrow straight from the pool, as there is no spawner
        // to lay a route.
        Planet::OnValidTrigger.Invoke(arrow->GetComponent<Arrow>());
        // 2.4 s, longer than either reset delay, so the effects of a wrongly started landing or
        // loss would show before the next touch.
        Frames(120);
    }
    EXPECT_EQ(manager->Landings(), 0);
    EXPECT_EQ(ship->Lives, 3);
    EXPECT_FALSE(ship->IsMoving);
    EXPECT_TRUE(causes.empty());
    // The fault is named once, with where it was found and what to add.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("src/game/mission/spaceship.cpp:"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("add one to the mission scene"), std::string::npos) << errors[0];
}

TEST_F(SpaceshipTest, InAnEditorRunTheShipCountNeverRunsDown) {
    config.mission.landings = 1;
    GameManager::FromEditor = true;
    LoadMission();
    // Two flights on a count of one: a normal landing takes a ship off the count, so the first
    // would already bring it to 0.
    for (int flight = 0; flight < 2; ++flight) {
        DrawRouteToPlanet();
        Release({0.0f, PLANET_Y});
        ASSERT_TRUE(RunUntil([&] { return manager->Landings() == flight + 1; }, 400));
        ASSERT_TRUE(RunUntil([&] { return ShipIsBack(); }, 200)) << "flight " << flight;
        // Gives the ship time to rise to its waiting point before the next route is drawn from
        // there.
        Frames(30);
        EXPECT_EQ(ship->Lives, 1);
    }
    EXPECT_FALSE(panelCompleted->ActiveSelf());
    EXPECT_FALSE(panelFailed->ActiveSelf());
}

TEST_F(SpaceshipTest, PauseStopsTheFlightTheBurnAndTheDelayedReset) {
    LoadMission();
    engine::GameObject* menu =
        world.Scenes().ActiveScene()->CreateGameObject("Pause", nullptr, false);
    PauseManager* pause = menu->AddComponent<PauseManager>();
    DrawRouteToPlanet();
    Frames(10);
    ASSERT_TRUE(ship->IsMoving);
    pause->TogglePause();
    EXPECT_TRUE(PauseManager::GamePaused);
    const Vec2 where = ShipPosition();
    const float level = fuel->Fuel();
    Frames(50);
    EXPECT_EQ(ShipPosition(), where);
    EXPECT_FLOAT_EQ(fuel->Fuel(), level);
    pause->TogglePause();
    Frames(10);
    EXPECT_GT(ShipPosition().y, where.y);
    EXPECT_LT(fuel->Fuel(), level);

    // A loss, then a long pause: the reset waits for game time.
    ship->DestroyEntity();
    const Vec2 lost = ShipPosition();
    // The ship must be well above the launch line, or the later position checks could not tell a
    // reset from a ship that never moved.
    ASSERT_GT(lost.y, -5.0f);
    Frames(50);  // 1 s
    pause->TogglePause();
    // These 4 s of paused frames must not count. The unpaused ones are 50 before and 50 after, 2.0
    // s in all, still short of the 2.2 s reset; the last 15 bring it to 2.3 s.
    Frames(200);
    EXPECT_EQ(ShipPosition(), lost);
    pause->TogglePause();
    EXPECT_FALSE(PauseManager::GamePaused);
    Frames(50);
    EXPECT_EQ(ShipPosition(), lost);
    Frames(15);
    EXPECT_TRUE(ShipIsBack());
}

TEST_F(SpaceshipTest, AnInvincibleShipIsNotDestroyedByObstaclesButABeamStillCostsIt) {
    LoadMission();
    PutAsteroid({0.0f, 0.0f});
    DrawRouteToPlanet();
    ship->SetIsInvincible(true);
    // Past the rock at y = 0, so the ship has flown through it and not merely failed to arrive.
    ASSERT_TRUE(RunUntil([&] { return ShipPosition().y > 1.0f; }, 200));
    EXPECT_TRUE(causes.empty());
    EXPECT_TRUE(ship->IsAlive());

    engine::GameObject* gate = world.Scenes().ActiveScene()->CreateGameObject("gate");
    ship->GotHitBy(gate);
    ship->GotHitBy(gate);  // a second hit in the same flight is ignored
    EXPECT_EQ(causes, (std::vector<std::string>{MissionEvents::CAUSE_LASER}));
    EXPECT_TRUE(ship->RayHit());
}

// The equipped quantity replaces the held one and is not added: turbo goes from 1 to 3, not 4.
// Fuel at 0 is dropped, barrier is not equipped and stays as it was, cannon is new and goes to the
// end, and missile at 0 is never added.
TEST_F(SpaceshipTest, TheEquippedBonusesAreMergedIntoThePlayersRecord) {
    std::vector<Quorvell::Data::BonusData> held = {{"fuel", 2}, {"turbo", 1}, {"barrier", 4}};
    Spaceship::MergeEquippedBonuses({{"fuel", 0}, {"turbo", 3}, {"cannon", 2}, {"missile", 0}},
                                    held);
    ASSERT_EQ(held.size(), 3u);
    EXPECT_EQ(held[0].id, "turbo");
    EXPECT_EQ(held[0].quantity, 3);
    EXPECT_EQ(held[1].id, "barrier");
    EXPECT_EQ(held[1].quantity, 4);
    EXPECT_EQ(held[2].id, "cannon");
    EXPECT_EQ(held[2].quantity, 2);
}

}  // namespace
