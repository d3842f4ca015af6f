#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/force_mode_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/physics_test_fixture.h"
#include "engine/physics/rigidbody_2d.h"

namespace {

using engine::GameObject;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::Vec2;
using engine::Vec3;

class PhysicsBodySyncTest : public physics_test::PhysicsTest {};

// Moves its object by code in every fixed update, as the game's routines move the ship.
class Pusher : public engine::Component {
public:
    void FixedUpdate() override { GetTransform().Translate({1.0f, 0.0f, 0.0f}); }
};

TEST_F(PhysicsBodySyncTest, TransformMovedByCodeTeleportsTheBodyBeforeTheStep) {
    for (RigidbodyType2D type : {RigidbodyType2D::Dynamic, RigidbodyType2D::Kinematic}) {
        Rigidbody2D* body = MakeBody("Ship", {0.0f, 0.0f}, type);
        body->GetGameObject().AddComponent<engine::BoxCollider2D>();
        Step();
        body->GetTransform().SetPosition(Vec3{3.0f, 4.0f, -1.0f});
        body->GetTransform().SetRotationZ(90.0f);
        Step();
        EXPECT_NEAR(body->Position().x, 3.0f, 1e-5f);
        EXPECT_NEAR(body->Position().y, 4.0f, 1e-5f);
        EXPECT_NEAR(body->Rotation(), 90.0f, 1e-3f);
        EXPECT_EQ(body->Velocity(), Vec2{});

        // Moved inside the fixed update: the step right after already has it there.
        body->GetGameObject().AddComponent<Pusher>();
        Step();
        EXPECT_NEAR(body->Position().x, 4.0f, 1e-5f);
        EXPECT_EQ(body->GetTransform().Position().z, -1.0f);
        GameObject::Destroy(&body->GetGameObject());
        Step();
    }
}

TEST_F(PhysicsBodySyncTest, ParentMovedByCodeCarriesAChildsBody) {
    GameObject* gate = Make("Gate", {0.0f, 0.0f});
    GameObject* generator = Make("Generator", {2.0f, 0.0f}, 0, gate);
    auto* body = generator->AddComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Kinematic);
    generator->AddComponent<engine::CircleCollider2D>(0.25f);
    gate->GetTransform().SetPosition(Vec2{0.0f, 5.0f});
    gate->GetTransform().SetRotationZ(90.0f);
    Step();
    EXPECT_NEAR(body->Position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(body->Position().y, 7.0f, 1e-4f);
    EXPECT_EQ(engine::Physics2D::OverlapPoint({0.0f, 7.1f}),
              generator->GetComponent<engine::Collider2D>());
}

// Only moves happen between these queries, so the physics brings in line just what moved: each
// move must still be seen, whether the object itself, a parent two levels up, or the same
// object again after its pose was read.
TEST_F(PhysicsBodySyncTest, EveryMoveBetweenQueriesIsSeenWithoutAnyOtherChange) {
    using engine::Physics2D;
    GameObject* rock = Make("Rock", {0.0f, 0.0f});
    auto* rockShape = rock->AddComponent<engine::CircleCollider2D>(0.5f);
    GameObject* gate = Make("Gate", {10.0f, 0.0f});
    GameObject* arm = Make("Arm", {11.0f, 0.0f}, 0, gate);
    GameObject* tip = Make("Tip", {12.0f, 0.0f}, 0, arm);
    auto* tipShape = tip->AddComponent<engine::CircleCollider2D>(0.25f);
    Step();
    ASSERT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}), rockShape);
    ASSERT_EQ(Physics2D::OverlapPoint({12.0f, 0.0f}), tipShape);

    rock->GetTransform().SetPosition(Vec2{3.0f, 0.0f});
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({3.0f, 0.0f}), rockShape);
    // Read, then moved again before any step: the second move counts too.
    EXPECT_EQ(rock->GetTransform().Position().x, 3.0f);
    rock->GetTransform().SetPosition(Vec2{-3.0f, 0.0f});
    EXPECT_EQ(Physics2D::OverlapPoint({-3.0f, 0.0f}), rockShape);

    gate->GetTransform().SetPosition(Vec2{10.0f, 5.0f});
    EXPECT_EQ(Physics2D::OverlapPoint({12.0f, 0.0f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({12.0f, 5.0f}), tipShape);
    gate->GetTransform().SetRotationZ(90.0f);
    EXPECT_EQ(Physics2D::OverlapPoint({10.0f, 7.0f}), tipShape);
    // A scale through the parent rebuilds the shape at its new size.
    arm->GetTransform().SetLocalScale(Vec3{2.0f, 2.0f, 1.0f});
    EXPECT_EQ(Physics2D::OverlapPoint({10.0f, 7.0f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({10.0f, 8.4f}), tipShape);
    Step();
    EXPECT_EQ(Physics2D::OverlapPoint({10.0f, 8.4f}), tipShape);
    EXPECT_EQ(Physics2D::OverlapPoint({-3.0f, 0.0f}), rockShape);
}

TEST_F(PhysicsBodySyncTest, MovingBodiesMoveTheirTransformsAndStaticOnesStay) {
    Rigidbody2D* rock = MakeBody("Rock", {0.0f, 0.0f}, RigidbodyType2D::Dynamic);
    rock->GetTransform().SetPosition(Vec3{0.0f, 0.0f, -2.0f});
    rock->GetGameObject().AddComponent<engine::CircleCollider2D>();
    rock->SetVelocity({1.0f, 0.0f});
    rock->SetAngularVelocity(90.0f);
    rock->SetAngularDamping(0.0f);
    Rigidbody2D* cargo = MakeBody("Cargo", {0.0f, 5.0f}, RigidbodyType2D::Kinematic);
    cargo->SetVelocity({0.0f, -2.0f});
    Rigidbody2D* post = MakeBody("Post", {9.0f, 9.0f}, RigidbodyType2D::Static);
    post->SetVelocity({5.0f, 5.0f});

    Step(50);  // one second
    Vec3 rockAt = rock->GetTransform().Position();
    EXPECT_NEAR(rockAt.x, 1.0f, 1e-3f);
    EXPECT_EQ(rockAt.z, -2.0f);
    EXPECT_NEAR(rock->GetTransform().RotationZ(), 90.0f, 0.1f);
    EXPECT_NEAR(cargo->GetTransform().Position().y, 3.0f, 1e-3f);
    EXPECT_EQ(post->GetTransform().Position().XY(), (Vec2{9.0f, 9.0f}));
    EXPECT_EQ(post->Velocity(), Vec2{});
}

TEST_F(PhysicsBodySyncTest, TimeScaleZeroRunsNoStepAndMovesNothing) {
    Rigidbody2D* rock = MakeBody("Rock", {0.0f, 0.0f}, RigidbodyType2D::Dynamic);
    rock->GetGameObject().AddComponent<engine::CircleCollider2D>();
    rock->SetVelocity({1.0f, 0.0f});
    Step();
    uint64_t steps = Physics().StepCount();
    Vec2 at = rock->GetTransform().Position().XY();
    engine::Time::SetTimeScale(0.0f);
    Step(20);
    EXPECT_EQ(Physics().StepCount(), steps);
    EXPECT_EQ(rock->GetTransform().Position().XY(), at);
    engine::Time::SetTimeScale(1.0f);
    Step();
    EXPECT_GT(rock->GetTransform().Position().x, at.x);
}

TEST_F(PhysicsBodySyncTest, BodyStateOutlivesAPoolRoundTrip) {
    Rigidbody2D* shell = MakeBody("Shell", {0.0f, 0.0f}, RigidbodyType2D::Dynamic);
    shell->GetGameObject().AddComponent<engine::CircleCollider2D>(0.1f);
    shell->SetVelocity({0.0f, 3.0f});
    shell->GetGameObject().SetActive(false);
    EXPECT_EQ(shell->GetPhysicsBody(), nullptr);
    EXPECT_EQ(shell->Velocity(), (Vec2{0.0f, 3.0f}));
    shell->SetVelocity({2.0f, 0.0f});  // set while pooled, as a projectile is reset
    shell->GetGameObject().SetActive(true);
    ASSERT_NE(shell->GetPhysicsBody(), nullptr);
    Step(50);
    EXPECT_NEAR(shell->GetTransform().Position().x, 2.0f, 1e-3f);
}

TEST_F(PhysicsBodySyncTest, ImpulseAlongTheBodysOwnAxesAndMass) {
    // The collider comes first; the body added after it carries it.
    GameObject* object = Make("Cargo", {0.0f, 0.0f});
    object->AddComponent<engine::BoxCollider2D>(Vec2{1.0f, 1.0f});
    auto* cargo = object->AddComponent<Rigidbody2D>();
    cargo->GetTransform().SetRotationZ(90.0f);
    EXPECT_NEAR(cargo->Mass(), 1.0f, 1e-4f);  // 1 × 1 at density 1
    Step();
    cargo->SetMass(2.0f);
    EXPECT_NEAR(cargo->Mass(), 2.0f, 1e-5f);
    cargo->SetVelocity({});
    cargo->AddRelativeForce({1.0f, 0.0f}, engine::ForceMode2D::Impulse);
    EXPECT_NEAR(cargo->Velocity().x, 0.0f, 1e-5f);
    EXPECT_NEAR(cargo->Velocity().y, 0.5f, 1e-5f);
    // A kinematic body takes no push.
    cargo->SetBodyType(RigidbodyType2D::Kinematic);
    cargo->SetVelocity({});
    cargo->AddForce({10.0f, 0.0f}, engine::ForceMode2D::Impulse);
    EXPECT_EQ(cargo->Velocity(), Vec2{});
    // The mass set survives the colliders changing.
    cargo->SetBodyType(RigidbodyType2D::Dynamic);
    cargo->GetGameObject().GetComponent<engine::BoxCollider2D>()->SetSize({3.0f, 3.0f});
    Step();
    EXPECT_NEAR(cargo->Mass(), 2.0f, 1e-5f);
    cargo->SetMass(0.0f);
    EXPECT_NEAR(cargo->Mass(), 9.0f, 1e-3f);
}

TEST_F(PhysicsBodySyncTest, MovePositionReachesTheTargetInOneStepAndKeepsTheVelocity) {
    Rigidbody2D* gate = MakeBody("Gate", {0.0f, 0.0f}, RigidbodyType2D::Kinematic);
    gate->GetGameObject().AddComponent<engine::BoxCollider2D>();
    gate->SetVelocity({0.0f, 1.0f});
    gate->MovePosition({1.0f, 0.0f});
    gate->MoveRotation(45.0f);
    Step();
    EXPECT_NEAR(gate->Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(gate->Position().y, 0.0f, 1e-4f);
    EXPECT_NEAR(gate->Rotation(), 45.0f, 1e-2f);
    EXPECT_NEAR(gate->GetTransform().Position().x, 1.0f, 1e-4f);
    EXPECT_EQ(gate->Velocity(), (Vec2{0.0f, 1.0f}));
}

TEST_F(PhysicsBodySyncTest, UnsimulatedBodyTouchesNothingAndIsNotFound) {
    physics_test::PhysicsTest::Make("Planet", {0.0f, 0.0f})
        ->AddComponent<engine::CircleCollider2D>(1.0f)
        ->SetIsTrigger(true);
    Rigidbody2D* ship = MakeBody("Ship", {0.0f, 0.0f}, RigidbodyType2D::Dynamic);
    ship->GetGameObject().AddComponent<engine::CircleCollider2D>(0.2f);
    ship->SetSimulated(false);
    Step(3);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(engine::Physics2D::OverlapPointAll({0.0f, 0.0f}).size(), 1u);
    ship->SetSimulated(true);
    Step(2);
    EXPECT_EQ(HeardBy("Ship").size(), 1u);
    EXPECT_EQ(engine::Physics2D::OverlapPointAll({0.0f, 0.0f}).size(), 2u);
}

}  // namespace

namespace {

// Kinematic bodies left alone for longer than Box2D takes to let a body rest: each way of
// moving them again still moves them and still makes its contacts.
TEST_F(PhysicsBodySyncTest, KinematicBodiesLeftAloneStillMoveAndTouch) {
    constexpr int REST = 100;  // two seconds, well past the solver's rest delay
    Rigidbody2D* ship = MakeBody("Ship", {0.0f, 0.0f}, RigidbodyType2D::Dynamic);
    ship->GetGameObject().AddComponent<engine::CircleCollider2D>(0.5f)->SetIsTrigger(true);
    Rigidbody2D* rock = MakeBody("Rock", {5.0f, 0.0f}, RigidbodyType2D::Kinematic);
    rock->GetGameObject().AddComponent<engine::CircleCollider2D>(0.5f);
    Rigidbody2D* drifter = MakeBody("Drifter", {-5.0f, 0.0f}, RigidbodyType2D::Kinematic);
    drifter->SetVelocity({0.0f, 0.005f});  // slower than the solver's rest threshold
    Rigidbody2D* gate = MakeBody("Gate", {0.0f, 5.0f}, RigidbodyType2D::Kinematic);
    Step(REST);
    EXPECT_TRUE(rock->IsAwake());
    EXPECT_TRUE(HeardBy("Ship").empty());
    EXPECT_NEAR(drifter->Position().y, 0.005f * REST * STEP, 1e-5f);

    // Through its transform, onto the resting ship.
    rock->GetTransform().SetPosition(Vec2{0.2f, 0.0f});
    Step();
    ASSERT_EQ(HeardBy("Ship").size(), 1u);
    EXPECT_EQ(HeardBy("Ship")[0].other, "Rock");

    // A velocity given after the rest, and a move asked for after it.
    rock->SetVelocity({1.0f, 0.0f});
    gate->MovePosition({1.0f, 5.0f});
    Step();
    EXPECT_NEAR(rock->Position().x, 0.2f + STEP, 1e-5f);
    EXPECT_NEAR(gate->Position().x, 1.0f, 1e-5f);
    Step(REST);
    EXPECT_NEAR(rock->Position().x, 0.2f + STEP * (REST + 1), 1e-4f);
    EXPECT_NEAR(gate->Position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(drifter->Position().y, 0.005f * (2 * REST + 2) * STEP, 1e-5f);

    // Stopped, rested, then turned dynamic: it falls as any dynamic body does.
    rock->SetVelocity({});
    Step(REST);
    rock->SetBodyType(RigidbodyType2D::Dynamic);
    rock->SetVelocity({0.0f, -1.0f});
    const float before = rock->Position().y;
    Step(REST);
    EXPECT_LT(rock->Position().y, before - 1.0f);
}

}  // namespace
