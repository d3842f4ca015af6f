#include <box2d/b2_body.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_test_fixture.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

// The physics looks again only at what moved or changed: resting kinematic bodies and static
// ones are skipped between changes, and a collider or body that leaves touches no other. These
// check that nothing is missed for it.
namespace {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::GameObject;
using engine::RigidbodyType2D;
using engine::Vec2;

class RestingBodiesTest : public physics_test::PhysicsTest {
protected:
    // A trigger on a rigid body of `type`, or on the collider's own static body.
    GameObject* MakeTrigger(const std::string& name, Vec2 position,
                            std::optional<RigidbodyType2D> type) {
        GameObject* object = Make(name, position);
        object->AddComponent<physics_test::ContactLog>(heard);
        if (type) {
            object->AddComponent<engine::Rigidbody2D>()->SetBodyType(*type);
        }
        object->AddComponent<CircleCollider2D>(0.3f)->SetIsTrigger(true);
        return object;
    }
    size_t Triggers(const std::string& receiver) const { return HeardBy(receiver).size(); }
};

struct MoveCase {
    const char* name;
    std::optional<RigidbodyType2D> moverType;
    std::optional<RigidbodyType2D> standType;
};

// A body left to rest long enough to sleep, then put onto another one by code (no velocity,
// nothing else changing), begins a trigger contact; put away and back, a new one.
TEST_F(RestingBodiesTest, BodyPutSomewhereByCodeAfterRestingMeetsWhatIsThere) {
    const std::vector<MoveCase> cases = {
        {"resting kinematic onto a static trigger", RigidbodyType2D::Kinematic, std::nullopt},
        {"static trigger onto a resting kinematic", std::nullopt, RigidbodyType2D::Kinematic},
        {"resting kinematic onto a resting kinematic", RigidbodyType2D::Kinematic,
         RigidbodyType2D::Kinematic},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        GameObject* mover = MakeTrigger("Mover", {4.0f, 0.0f}, c.moverType);
        GameObject* stand = MakeTrigger("Stand", {0.0f, 0.0f}, c.standType);
        Step(60);  // past Box2D's time to sleep
        ASSERT_EQ(Triggers("Stand"), 0u);
        for (int visit = 1; visit <= 2; ++visit) {
            mover->GetTransform().SetPosition(Vec2{0.2f, 0.0f});
            Step();
            EXPECT_EQ(Triggers("Stand"), static_cast<size_t>(visit));
            EXPECT_EQ(Triggers("Mover"), static_cast<size_t>(visit));
            Step(40);
            EXPECT_EQ(Triggers("Stand"), static_cast<size_t>(visit));  // once per pair
            mover->GetTransform().SetPosition(Vec2{4.0f, 0.0f});
            Step(40);
        }
        GameObject::Destroy(mover);
        GameObject::Destroy(stand);
        Step();
    }
}

// A kinematic body moved by the step at a velocity (not by code) reaches a resting one.
TEST_F(RestingBodiesTest, KinematicBodyMovedByTheStepReachesARestingOne) {
    MakeTrigger("Stand", {0.0f, 0.0f}, RigidbodyType2D::Kinematic);
    GameObject* mover = MakeTrigger("Mover", {2.0f, 0.0f}, RigidbodyType2D::Kinematic);
    Step(60);
    mover->GetComponent<engine::Rigidbody2D>()->SetVelocity({-2.0f, 0.0f});
    Step(45);
    mover->GetComponent<engine::Rigidbody2D>()->SetVelocity({0.0f, 0.0f});
    Step(60);  // resting again, inside
    EXPECT_EQ(Triggers("Stand"), 1u);
    EXPECT_LT(mover->GetTransform().Position().x, 0.6f);
}

// Arrows resting on a planet: one switched off, then another destroyed, ends only its own
// pair; the others stay in (no second report) and still end and begin when they move; the
// one switched back on begins again.
TEST_F(RestingBodiesTest, ColliderLeavingLeavesTheOthersPairsAsTheyWere) {
    GameObject* planet = MakeTrigger("Planet", {0.0f, 0.0f}, std::nullopt);
    planet->GetComponent<CircleCollider2D>()->SetRadius(1.0f);
    std::vector<GameObject*> arrows;
    for (int i = 0; i < 4; ++i) {
        arrows.push_back(MakeTrigger("Arrow" + std::to_string(i),
                                     {-1.05f + 0.7f * static_cast<float>(i), 0.0f},
                                     RigidbodyType2D::Kinematic));
    }
    Step(3);
    ASSERT_EQ(Triggers("Planet"), 4u);

    arrows[1]->SetActive(false);
    Step(3);
    GameObject::Destroy(arrows[2]);
    Step(3);
    EXPECT_EQ(Triggers("Planet"), 4u);
    for (int i : {0, 3}) {
        EXPECT_EQ(Triggers("Arrow" + std::to_string(i)), 1u) << i;
    }

    arrows[1]->SetActive(true);  // back where it was
    Step();
    EXPECT_EQ(Triggers("Arrow1"), 2u);
    arrows[0]->GetTransform().SetPosition(Vec2{-5.0f, 0.0f});
    Step();
    arrows[0]->GetTransform().SetPosition(Vec2{-1.05f, 0.0f});
    Step();
    EXPECT_EQ(Triggers("Arrow0"), 2u);
    EXPECT_EQ(Triggers("Arrow3"), 1u);
    EXPECT_EQ(Triggers("Planet"), 6u);
}

// A collider leaving a body that stays changes that body: a dynamic body of a set mass keeps
// it with one collider fewer; a collider whose rigid body alone is switched off moves onto a
// body of its own and still touches.
TEST_F(RestingBodiesTest, ColliderOrBodyLeavingBringsWhatStaysInLine) {
    engine::Rigidbody2D* ship = MakeBody("Ship", {0.0f, 0.0f}, RigidbodyType2D::Dynamic);
    ship->SetMass(2.0f);
    GameObject* wing = Make("Wing", {0.5f, 0.0f}, 0, &ship->GetGameObject());
    ship->GetGameObject().AddComponent<BoxCollider2D>(Vec2{1.0f, 1.0f});
    wing->AddComponent<BoxCollider2D>(Vec2{1.0f, 1.0f});
    Step();
    ASSERT_FLOAT_EQ(ship->Mass(), 2.0f);
    wing->SetActive(false);
    Step();
    EXPECT_FLOAT_EQ(ship->Mass(), 2.0f);
    EXPECT_FLOAT_EQ(Physics().Box2D().GetBodyList()->GetMass(), 2.0f);

    GameObject* arrow = MakeTrigger("Arrow", {5.0f, 0.0f}, RigidbodyType2D::Kinematic);
    MakeTrigger("Stand", {5.0f, 3.0f}, RigidbodyType2D::Kinematic);
    Step();
    arrow->GetComponent<engine::Rigidbody2D>()->SetEnabled(false);  // its collider stays
    Step();
    arrow->GetTransform().SetPosition(Vec2{5.0f, 3.1f});
    Step();
    EXPECT_EQ(Triggers("Stand"), 1u);
}

}  // namespace
