/*
 * Checks how asteroids break up and how cargo bounces, by letting real physics bodies meet in the
 * objects fixture. Helpers build the objects from components, hand them a record through
 * Initialize, and the tests then run the world for a time long enough for the bodies to touch. A
 * break-up is seen in three places: the object goes inactive, its id arrives in the destroyed
 * list, and an explosion from the pool becomes active. Cargo instead survives the contact, counts
 * as collided for its off-time and then pushes itself off.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/box_collider_2d.h"
#include "game/objects/asteroid.h"
#include "game/objects/cargo.h"
#include "game/objects/i_obstacle.h"
#include "game/objects/object_events.h"
#include "game/objects/objects_fixture.h"
#include "game/objects/translatable_object.h"

namespace {

using objects_test::ObjectsTest;

/// A wall the cargo recognises as an obstacle.
class Wall : public engine::Component, public IObstacle {};

class CargoAsteroidTest : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        MakePool();
        // An off-time of 1 s, which the bounce test measures.
        AddSettings("cargo", 1.0f, 0.0f);
    }
    /// A pooled asteroid at (x, y) with a body of `type`, radius 0.5.
    Asteroid* MakeAsteroid(float x, float y,
                           engine::RigidbodyType2D type = engine::RigidbodyType2D::Kinematic) {
        engine::GameObject* object = MakePooled("asteroid");
        object->SetLayer(MissionLayers::OBSTACLE);
        auto* body = object->AddComponent<engine::Rigidbody2D>();
        body->SetBodyType(type);
        body->SetGravityScale(0.0f);
        body->SetUseFullKinematicContacts(true);  // as the asteroid template has it
        object->AddComponent<engine::CircleCollider2D>(0.5f);
        auto* asteroid = object->AddComponent<Asteroid>();
        asteroid->explosionPoolIndex = EXPLOSIONS;
        auto record = Record("asteroid", "asteroid-1", x, y);
        // Keeps the object active even out of view, so that in these tests an inactive asteroid
        // means a broken one and not one that has left the screen.
        record.keepEnabled = true;
        // Comes last, once the body, the shape and the explosion index are in place.
        asteroid->Initialize(record);
        return asteroid;
    }
    /// A free, fully bouncing body of radius 0.3 at (x, y) on the default layer. (Contacts are
    /// told after the step: a body that does not bounce has already stopped by then.)
    engine::Rigidbody2D* MakeBall(float x, float y) {
        engine::GameObject* ball = scene->CreateGameObject("ball");
        ball->GetTransform().SetPosition({x, y, 0.0f});
        auto* body = ball->AddComponent<engine::Rigidbody2D>();
        body->SetGravityScale(0.0f);
        ball->AddComponent<engine::CircleCollider2D>(0.3f)->SetBounciness(1.0f);
        return body;
    }
    /// Pooled cargo at (x, 0) drifting right at `force` units a second, bouncing fully (at
    /// more than 1 unit a second: slower contacts do not bounce).
    Cargo* MakeCargo(float x, float force) {
        engine::GameObject* object = MakePooled("cargo");
        object->SetLayer(MissionLayers::OBSTACLE);
        auto* body = object->AddComponent<engine::Rigidbody2D>();
        body->SetGravityScale(0.0f);
        // Without rotation the cargo's own x axis stays along the world's, so its later push goes
        // straight to the right.
        body->SetFreezeRotation(true);
        body->SetMass(1.0f);
        auto* shape = object->AddComponent<engine::BoxCollider2D>(engine::Vec2{1.0f, 1.0f});
        shape->SetBounciness(1.0f);
        shape->SetFriction(0.0f);
        auto* mover = object->AddComponent<TranslatableObject>();
        auto* cargo = object->AddComponent<Cargo>();
        cargo->explosionPoolIndex = EXPLOSIONS;
        // Created switched off, so an active fire in a test shows that the cargo itself lit it.
        cargo->fire = scene->CreateGameObject("fire", object, false);
        auto record = Record("cargo", "cargo-1", x, 0.0f);
        record.keepEnabled = true;
        record.translation.force = {force};
        // The mover gets its force here, separately from the record that Initialize receives
        // below.
        mover->SetData(record.translation);
        cargo->Initialize(record);
        return cargo;
    }
    /// A resting wall at (x, 0), 1 wide and 4 high.
    void MakeWall(float x, bool obstacle = true) {
        engine::GameObject* wall = scene->CreateGameObject("wall");
        wall->SetLayer(MissionLayers::SPACESHIP);  // touches obstacles
        wall->GetTransform().SetPosition({x, 0.0f, 0.0f});
        AddKinematicBody(wall);
        wall->AddComponent<engine::BoxCollider2D>(engine::Vec2{1.0f, 4.0f});
        if (obstacle) {
            wall->AddComponent<Wall>();
        }
    }
};

// A touch alone is not enough when neither body moves. The same ball then serves as the moving
// one, so only its speed differs between the two halves.
TEST_F(CargoAsteroidTest, ARestingAsteroidSurvivesARestingTouchButNotAMovingOne) {
    Asteroid* asteroid = MakeAsteroid(0.0f, 0.0f);
    engine::Rigidbody2D* ball = MakeBall(0.7f, 0.0f);  // overlapping, at rest
    Run(0.2f);
    EXPECT_TRUE(asteroid->GetGameObject().ActiveSelf());

    ball->GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
    // From x = 3 the gap between the rims is 3 - 0.5 - 0.3 = 2.2 units, covered in 0.44 s at this
    // speed and so within the 0.6 s run.
    ball->SetVelocity({-5.0f, 0.0f});
    Run(0.6f);
    EXPECT_FALSE(asteroid->GetGameObject().ActiveSelf());
    EXPECT_EQ(destroyed, std::vector<std::string>{"asteroid-1"});
    ASSERT_EQ(ActiveExplosions(), 1);
    const engine::GameObject* effect = pool->PooledObjects(EXPLOSIONS)[1];
    EXPECT_NEAR(effect->GetTransform().Position().x, 0.0f, 0.05f);
}

TEST_F(CargoAsteroidTest, AMovingAsteroidBreaksUpOnAnyCollision) {
    Asteroid* asteroid = MakeAsteroid(-3.0f, 0.0f);
    MakeBall(0.0f, 0.0f);
    Run(0.1f);
    // Here the asteroid moves and the ball rests. The gap of 2.2 units closes in about 0.37 s.
    asteroid->GetComponent<engine::Rigidbody2D>()->SetVelocity({6.0f, 0.0f});
    Run(0.6f);
    EXPECT_FALSE(asteroid->GetGameObject().ActiveSelf());
    EXPECT_EQ(destroyed.size(), 1u);
}

TEST_F(CargoAsteroidTest, AShipUnderTheBarrierBreaksAnAsteroidItTouches) {
    Asteroid* asteroid = MakeAsteroid(0.0f, 0.0f, engine::RigidbodyType2D::Dynamic);
    Spaceship* ship = MakeShip(0.0f, -4.0f);
    Run(0.1f);
    // Set before the flight starts, so the barrier is already up at the first contact.
    ship->SetIsInvincible(true);
    Fly(ship, 0.0f, -0.7f);
    Run(0.1f);
    EXPECT_FALSE(asteroid->GetGameObject().ActiveSelf());
    EXPECT_EQ(destroyed.size(), 1u);
}

TEST_F(CargoAsteroidTest, BeamsAndProjectilesBreakAnAsteroidOnce) {
    Asteroid* asteroid = MakeAsteroid(0.0f, 0.0f);
    Run(0.1f);
    // What hits does not matter here, so the asteroid's own object is passed as the hitter.
    asteroid->GotHitBy(&asteroid->GetGameObject());
    asteroid->GotHitBy(nullptr);  // already gone: no second explosion
    EXPECT_FALSE(asteroid->GetGameObject().ActiveSelf());
    EXPECT_EQ(destroyed.size(), 1u);
    EXPECT_EQ(ActiveExplosions(), 1);
}

TEST_F(CargoAsteroidTest, AnExhaustedPoolShowsNoEffectButTheAsteroidBreaksUp) {
    Asteroid* asteroid = MakeAsteroid(0.0f, 0.0f);
    // The missing effect must not stop the break-up: the asteroid has to go inactive even when the
    // pool has nothing to give.
    asteroid->explosionPoolIndex = 5;  // no such kind
    Run(0.1f);
    asteroid->DestroyAsteroid();
    EXPECT_FALSE(asteroid->GetGameObject().ActiveSelf());
    EXPECT_EQ(ActiveExplosions(), 0);
}

TEST_F(CargoAsteroidTest, CargoBouncesOffAnObstacleAndPushesOffAfterItsOffTime) {
    Cargo* cargo = MakeCargo(-2.0f, 2.0f);
    MakeWall(0.0f);
    auto* body = cargo->GetComponent<engine::Rigidbody2D>();
    Run(0.1f);
    EXPECT_TRUE(cargo->fire->ActiveSelf());
    EXPECT_NEAR(body->Velocity().x, 2.0f, 1e-3f);

    // The faces start 1 unit apart (2 less half a width on each side), so contact comes after
    // about 0.5 s at this speed, far inside the limit.
    RunUntil([&] { return cargo->Collided(); }, 3.0f);
    ASSERT_TRUE(cargo->Collided());
    EXPECT_EQ(ActiveExplosions(), 1);
    Run(0.1f);
    EXPECT_LT(body->Velocity().x, 0.0f);  // bounced back
    // 0.9 s since the contact, still inside the off-time; the next run takes it to 1.05 s.
    Run(0.8f);
    EXPECT_TRUE(cargo->Collided());
    Run(0.15f);  // the off-time of 1 s has run out: an impulse of 1 along its own x axis
    EXPECT_FALSE(cargo->Collided());
    // The cargo was moving left after the bounce, so an impulse of 1 on a mass of 1 gives exactly
    // +1 only if the old velocity is cleared before the push.
    EXPECT_NEAR(body->Velocity().x, 1.0f, 0.05f);  // mass 1
    EXPECT_NEAR(body->Velocity().y, 0.0f, 1e-3f);
}

TEST_F(CargoAsteroidTest, CargoIgnoresWhatIsNoObstacleAndStandsStillWithoutForce) {
    Cargo* cargo = MakeCargo(-2.0f, 1.0f);
    MakeWall(0.0f, false);
    Cargo* parked = MakeCargo(3.0f, 0.0f);
    // At 1 unit a second the cargo reaches the wall after 1 s, so the contact does take place and
    // is ignored for want of an obstacle component.
    Run(3.0f);
    EXPECT_FALSE(cargo->Collided());
    EXPECT_EQ(ActiveExplosions(), 0);
    // With a force of 0 there is no drift, and so no fire.
    EXPECT_FALSE(parked->fire->ActiveSelf());
}

}  // namespace
