/*
 * Checks which pairs of colliders report a contact, to whom, how often and with what data. Objects
 * carry a log that writes into the fixture's shared `heard`, and `HeardBy` picks out one object's
 * entries by name. The tests place or move objects, run steps, then compare counts, so a test that
 * loops over cases clears `heard` before each one. Leaving a contact adds no entry, so a count
 * that grows means a contact began anew.
 */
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

namespace {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::GameObject;
using engine::RigidbodyType2D;
using engine::Vec2;
using physics_test::ContactLog;
using physics_test::Heard;

class PhysicsContactsTest : public physics_test::PhysicsTest {
protected:
    // An object with a box collider and a contact log, on a rigid body of `type` or, without
    // one, on the collider's own static body.
    GameObject* MakeSide(const std::string& name, Vec2 position,
                         std::optional<RigidbodyType2D> type, bool trigger) {
        GameObject* object = Make(name, position);
        object->AddComponent<ContactLog>(heard);
        if (type) {
            object->AddComponent<engine::Rigidbody2D>()->SetBodyType(*type);
        }
        // A box of 1 × 1 reaches 0.5 from its centre, so two unscaled sides on one row overlap
        // when their centres are less than 1 apart: 5.0 is clear of 0.0, while 0.4 is well inside.
        object->AddComponent<BoxCollider2D>(Vec2{1.0f, 1.0f})->SetIsTrigger(trigger);
        return object;
    }
};

// One row of the pair table. An empty type means that side has no Rigidbody2D, only a collider;
// `reported` says whether the overlap must be heard at all.
struct PairCase {
    const char* name;
    std::optional<RigidbodyType2D> moverType;
    bool moverTrigger;
    std::optional<RigidbodyType2D> standType;
    bool standTrigger;
    bool reported;
};

TEST_F(PhysicsContactsTest, TriggerPairsAreReportedOnceToBothSidesAfterTheStep) {
    // The reported rows have at least one trigger and at least one side that is not static. The
    // last two rows each lack one of these: static against static, then two solids with no dynamic
    // body.
    const PairCase cases[] = {
        {"kinematic solid into a static trigger", RigidbodyType2D::Kinematic, false, std::nullopt,
         true, true},
        {"kinematic trigger onto a static solid", RigidbodyType2D::Kinematic, true, std::nullopt,
         false, true},
        {"kinematic into a kinematic trigger", RigidbodyType2D::Kinematic, false,
         RigidbodyType2D::Kinematic, true, true},
        {"kinematic trigger onto a static rigid body", RigidbodyType2D::Kinematic, true,
         RigidbodyType2D::Static, false, true},
        {"dynamic into a static trigger", RigidbodyType2D::Dynamic, false, std::nullopt, true,
         true},
        {"static collider into a static trigger", std::nullopt, false, std::nullopt, true, false},
        {"two kinematic solids", RigidbodyType2D::Kinematic, false, RigidbodyType2D::Kinematic,
         false, false},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        GameObject* mover = MakeSide("Mover", {5.0f, 0.0f}, c.moverType, c.moverTrigger);
        GameObject* stand = MakeSide("Stand", {0.0f, 0.0f}, c.standType, c.standTrigger);
        Step(2);
        EXPECT_TRUE(heard.empty());
        // Taken after the quiet steps, so that an entry with a higher step number can only come
        // from a step run after the move.
        uint64_t before = Physics().StepCount();

        mover->GetTransform().SetPosition(Vec2{0.4f, 0.0f});  // moved by code, as the game does
        Step(3);
        if (!c.reported) {
            EXPECT_TRUE(heard.empty());
        } else {
            // One entry for each side, though the boxes overlap for three steps: a lasting contact
            // is told once.
            ASSERT_EQ(heard.size(), 2u);
            EXPECT_EQ(HeardBy("Mover").size(), 1u);
            EXPECT_EQ(HeardBy("Stand").size(), 1u);
            for (const Heard& h : heard) {
                EXPECT_EQ(h.kind, "trigger");
                EXPECT_NE(h.receiver, h.other);
                // Handlers must run while the world is not locked, since they may destroy or
                // deactivate objects, as Ender does further down.
                EXPECT_FALSE(h.worldLocked);
                EXPECT_GT(h.step, before);
            }
            // Apart and together again: a new contact.
            mover->GetTransform().SetPosition(Vec2{5.0f, 0.0f});
            Step(2);
            mover->GetTransform().SetPosition(Vec2{0.4f, 0.0f});
            Step(3);
            // Not cleared since the first contact, so this is 2 + 2; the parting in between added
            // nothing.
            EXPECT_EQ(heard.size(), 4u);
        }
        // The next row uses the same names and positions, so this pair has to be gone before it
        // starts.
        GameObject::Destroy(mover);
        GameObject::Destroy(stand);
        Step();
    }
}

TEST_F(PhysicsContactsTest, DynamicBodyHittingAStaticOneIsACollisionForBoth) {
    GameObject* wall = MakeSide("Wall", {0.0f, 0.0f}, std::nullopt, false);
    // The wall's top is now at y = 0.5. The ball's lower edge starts at 2.5 and falls 10 units a
    // second, so it needs about 0.2 seconds, or 10 steps of 0.02.
    wall->GetComponent<BoxCollider2D>()->SetSize({4.0f, 1.0f});
    engine::Rigidbody2D* ball = MakeBody("Ball", {0.0f, 3.0f}, RigidbodyType2D::Dynamic);
    ball->GetGameObject().AddComponent<CircleCollider2D>(0.5f);
    ball->SetVelocity({0.0f, -10.0f});

    // Stops at the first step that reports something; the limit of 50 only keeps a missing contact
    // from looping forever.
    for (int i = 0; i < 50 && heard.empty(); ++i) {
        Step();
    }
    ASSERT_EQ(heard.size(), 2u);
    std::vector<Heard> byBall = HeardBy("Ball");
    std::vector<Heard> byWall = HeardBy("Wall");
    ASSERT_EQ(byBall.size(), 1u);
    ASSERT_EQ(byWall.size(), 1u);
    const engine::Collision2D& seenByBall = byBall[0].collision;
    const engine::Collision2D& seenByWall = byWall[0].collision;
    EXPECT_EQ(byBall[0].kind, "collision");
    EXPECT_EQ(seenByBall.gameObject, wall);
    // The wall has a collider but no Rigidbody2D, so the ball is told of no body, while the wall
    // is told of the ball's.
    EXPECT_EQ(seenByBall.rigidbody, nullptr);
    EXPECT_EQ(seenByWall.rigidbody, ball);
    EXPECT_EQ(seenByWall.ownCollider, wall->GetComponent<BoxCollider2D>());
    // Normals point towards the receiver; velocities are the other's minus one's own.
    EXPECT_NEAR(seenByBall.normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(seenByWall.normal.y, -1.0f, 1e-4f);
    // The wall's 0 minus the ball's -10 gives +10. This is the speed of the approach, not what is
    // left once the wall has stopped the ball.
    EXPECT_NEAR(seenByBall.relativeVelocity.y, 10.0f, 0.5f);
    EXPECT_NEAR(seenByWall.relativeVelocity.y, -10.0f, 0.5f);
    ASSERT_FALSE(seenByBall.points.empty());
    EXPECT_NEAR(seenByBall.points[0].y, 0.5f, 0.05f);
    // The ball was stopped by the wall and its transform shows it.
    Step(10);
    // Resting on the wall puts the ball's centre at 0.5 + 0.5 = 1.0; 0.9 leaves room for a slight
    // overlap.
    EXPECT_GT(ball->GetTransform().Position().y, 0.9f);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(PhysicsContactsTest, ColliderOnAChildReportsToTheChildAndToTheBodysObject) {
    MakeSide("Planet", {0.0f, 0.0f}, std::nullopt, true);
    engine::Rigidbody2D* ship = MakeBody("Ship", {5.0f, 0.0f}, RigidbodyType2D::Kinematic);
    // The ship's body has no collider of its own, so the hull's circle is what touches. Positions
    // are given in world space, which puts the hull right on the ship, and moving the ship carries
    // it along.
    GameObject* hull = Make("Hull", {5.0f, 0.0f}, 0, &ship->GetGameObject());
    hull->AddComponent<ContactLog>(heard)->SetEnabled(false);  // switched off, told all the same
    hull->AddComponent<CircleCollider2D>(0.3f);

    ship->GetTransform().SetPosition(Vec2{0.2f, 0.0f});
    Step(2);
    EXPECT_EQ(HeardBy("Hull").size(), 1u);
    EXPECT_EQ(HeardBy("Ship").size(), 1u);
    ASSERT_EQ(HeardBy("Planet").size(), 1u);
    // The planet hears one contact, not two, and it names the object that holds the collider
    // rather than the one that holds the body.
    EXPECT_EQ(HeardBy("Planet")[0].other, "Hull");
}

TEST_F(PhysicsContactsTest, PooledInactiveObjectTouchesNothingUntilActivated) {
    MakeSide("Planet", {0.0f, 0.0f}, std::nullopt, true);
    // Created inactive, so its body and collider are added before it has ever been active. It
    // already lies over the planet, and activation alone must start the contact.
    GameObject* arrow = scene->CreateGameObject("Arrow", nullptr, false);
    arrow->AddComponent<ContactLog>(heard);
    arrow->AddComponent<engine::Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    arrow->AddComponent<BoxCollider2D>();
    Step(3);
    EXPECT_TRUE(heard.empty());

    arrow->SetActive(true);
    Step();
    EXPECT_EQ(HeardBy("Arrow").size(), 1u);
    arrow->SetActive(false);  // back to the pool, still on the planet
    Step(3);
    EXPECT_EQ(HeardBy("Arrow").size(), 1u);
    arrow->SetActive(true);  // taken again: a new contact
    Step();
    EXPECT_EQ(HeardBy("Arrow").size(), 2u);
}

// Ends the other side's life as soon as it hears its first contact.
class Ender : public engine::Component {
public:
    explicit Ender(bool destroy) : destroy(destroy) {}
    void OnCollisionEnter2D(const engine::Collision2D& collision) override {
        // Only the first contact acts. A later one would go through the list again and touch balls
        // already destroyed.
        if (done) {
            return;
        }
        done = true;
        // Ends every ball, including the one whose contact is being handled right now.
        for (GameObject* ball : balls) {
            if (destroy) {
                GameObject::Destroy(ball);
            } else {
                ball->SetActive(false);
            }
        }
        (void)collision;
    }
    // Filled by the test once the balls exist. After the destroying run these pointers must not be
    // used again.
    std::vector<GameObject*> balls;

private:
    bool destroy;
    bool done = false;
};

TEST_F(PhysicsContactsTest, ContactsOfAColliderEndedInAnEarlierHandlerAreSkipped) {
    for (bool destroy : {true, false}) {
        SCOPED_TRACE(destroy ? "destroyed" : "deactivated");
        heard.clear();
        GameObject* wall = MakeSide("Wall", {0.0f, 0.0f}, std::nullopt, false);
        wall->GetComponent<BoxCollider2D>()->SetSize({10.0f, 1.0f});
        auto* ender = wall->AddComponent<Ender>(destroy);
        // All start at the same height and speed, so they land together: the lower edge at 0.7 is
        // 0.2 above the wall, covered in about two steps at 5 units a second. Being 2 apart with a
        // radius of 0.5, they never touch each other.
        for (float x : {-2.0f, 0.0f, 2.0f}) {
            engine::Rigidbody2D* ball = MakeBody("Ball", {x, 1.2f}, RigidbodyType2D::Dynamic);
            ball->GetGameObject().AddComponent<CircleCollider2D>(0.5f);
            ball->SetVelocity({0.0f, -5.0f});
            ender->balls.push_back(&ball->GetGameObject());
        }
        for (int i = 0; i < 20 && heard.empty(); ++i) {
            Step();
        }
        // The three balls hit in the same step; the first contact ended them all.
        EXPECT_EQ(HeardBy("Wall").size(), 1u);
        // More steps show that the skipped contacts are dropped, not delivered late.
        Step(5);
        EXPECT_EQ(HeardBy("Wall").size(), 1u);
        GameObject::Destroy(wall);
        // In the other run the handler has already destroyed the balls; here they are only
        // inactive and still have to be removed.
        if (!destroy) {
            for (GameObject* ball : ender->balls) {
                GameObject::Destroy(ball);
            }
        }
        Step();
    }
}

TEST_F(PhysicsContactsTest, ChangesToAShapeAlreadyTouchingAreNotNewContacts) {
    MakeSide("ViewCone", {0.0f, 0.0f}, std::nullopt, true);
    GameObject* ship = MakeSide("Ship", {0.2f, 0.0f}, RigidbodyType2D::Dynamic, false);
    Step(2);
    ASSERT_EQ(HeardBy("Ship").size(), 1u);

    // Shrinking (a crash animation), a shifted collider, body type switches (the barrier).
    auto* body = ship->GetComponent<engine::Rigidbody2D>();
    auto* box = ship->GetComponent<BoxCollider2D>();
    // By the last round the scale is 0.55 and the offset 0.09, which still leaves the ship's box
    // over the cone. The overlap never breaks, so a second entry could come only from the shape or
    // body being changed.
    for (int i = 0; i < 10; ++i) {
        ship->GetTransform().SetLocalScale({1.0f - 0.05f * i, 1.0f - 0.05f * i, 1.0f});
        box->SetOffset({0.01f * i, 0.0f});
        body->SetBodyType(i % 3 == 0 ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
        Step();
    }
    // The barrier alone, with nothing else changing: kinematic while it runs, then dynamic.
    for (RigidbodyType2D type : {RigidbodyType2D::Kinematic, RigidbodyType2D::Dynamic,
                                 RigidbodyType2D::Kinematic, RigidbodyType2D::Dynamic}) {
        body->SetBodyType(type);
        Step(2);
    }
    EXPECT_EQ(HeardBy("Ship").size(), 1u);
    EXPECT_EQ(HeardBy("ViewCone").size(), 1u);

    // A real change of kind: the waiting ship's trigger becomes a solid.
    GameObject* rock = MakeSide("Rock", {3.0f, 0.0f}, RigidbodyType2D::Dynamic, false);
    // Becomes a trigger before the move, so the first thing the rock hears is a trigger contact.
    box->SetIsTrigger(true);
    body->SetBodyType(RigidbodyType2D::Kinematic);
    ship->GetTransform().SetPosition(Vec2{3.2f, 0.0f});
    Step(2);
    ASSERT_EQ(HeardBy("Rock").size(), 1u);
    EXPECT_EQ(HeardBy("Rock")[0].kind, "trigger");
    box->SetIsTrigger(false);
    // Nothing has moved apart, yet the switch from trigger to solid counts as a new contact, of
    // the other kind.
    Step(2);
    ASSERT_EQ(HeardBy("Rock").size(), 2u);
    EXPECT_EQ(HeardBy("Rock")[1].kind, "collision");
    (void)rock;
}

TEST_F(PhysicsContactsTest, CollisionMatrixKeepsIgnoredLayersApart) {
    engine::PhysicsSettings& settings = Physics().Settings();
    settings.SetLayerName(8, "Ship");
    settings.SetLayerName(9, "Ghost");
    settings.IgnoreLayerCollision(8, 9);
    // Asked with the layers swapped: the rule holds in both orders.
    EXPECT_TRUE(settings.GetIgnoreLayerCollision(9, 8));

    GameObject* ghost = MakeSide("Ghost", {0.0f, 0.0f}, std::nullopt, false);
    // Set after the collider was added, so the new layer has to reach a shape that already exists.
    ghost->SetLayer(9);
    engine::Rigidbody2D* ship = MakeBody("Ship", {0.0f, 2.0f}, RigidbodyType2D::Dynamic, 8);
    ship->GetGameObject().AddComponent<CircleCollider2D>(0.3f);
    ship->SetVelocity({0.0f, -5.0f});
    Step(50);
    EXPECT_TRUE(heard.empty());
    EXPECT_LT(ship->Position().y, -2.0f);  // flew straight through

    // A layer change of the object takes effect: now it meets the ghost.
    ship->GetGameObject().SetLayer(0);
    // The ship is near y = -3 and meets the ghost at about -0.8, some 22 steps away at 5 units a
    // second.
    ship->SetVelocity({0.0f, 5.0f});
    for (int i = 0; i < 50 && heard.empty(); ++i) {
        Step();
    }
    EXPECT_EQ(HeardBy("Ship").size(), 1u);

    // And a matrix change too: a trigger stops seeing the layer it now ignores.
    heard.clear();
    settings.IgnoreLayerCollision(0, 9);
    ship->SetBodyType(RigidbodyType2D::Kinematic);
    ghost->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    ship->GetTransform().SetPosition(Vec2{0.0f, 0.0f});
    Step(3);
    EXPECT_TRUE(heard.empty());
    // The two already overlap and neither moves, so lifting the rule must itself begin the
    // contact.
    settings.IgnoreLayerCollision(0, 9, false);
    Step(2);
    EXPECT_EQ(HeardBy("Ship").size(), 1u);
}

}  // namespace

namespace {

// Two resting non-dynamic bodies begin a trigger contact through whatever change brings
// them together, not only through a move: a shape grown, a layer let in, one switched back
// on where it was, or switched on where it was once taken away.
TEST_F(PhysicsContactsTest, RestingKinematicTriggersNoticeEveryChangeThatJoinsThem) {
    // Counts the planet's entries afresh at each call. The total runs through the whole test, and
    // each change below adds exactly one.
    auto triggers = [&] { return HeardBy("Planet").size(); };
    GameObject* planet = MakeSide("Planet", {0.0f, 0.0f}, std::nullopt, true);
    GameObject* arrow = Make("Arrow", {1.5f, 0.0f});
    arrow->AddComponent<engine::Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    // The circle's left edge is at 1.3 and the box ends at 0.5, so they start apart. A radius of
    // 1.2 moves that edge to 0.3, inside the box.
    auto* tip = arrow->AddComponent<engine::CircleCollider2D>(0.2f);
    tip->SetIsTrigger(true);
    Step(3);
    EXPECT_EQ(triggers(), 0u);

    tip->SetRadius(1.2f);  // now reaches the planet's box
    Step();
    EXPECT_EQ(triggers(), 1u);
    Step(2);
    EXPECT_EQ(triggers(), 1u);  // once per pair

    engine::PhysicsSettings& settings = Physics().Settings();
    settings.IgnoreLayerCollision(0, 9);
    // Moving to the ignored layer ends the contact without an entry; the step in between is needed
    // for the pair to part before it is let in again.
    arrow->SetLayer(9);
    Step();
    settings.IgnoreLayerCollision(0, 9, false);  // let in again while both rest
    Step();
    EXPECT_EQ(triggers(), 2u);

    arrow->SetActive(false);
    Step();
    arrow->SetActive(true);  // back at the same place
    Step();
    EXPECT_EQ(triggers(), 3u);

    settings.IgnoreLayerCollision(0, 10);
    Step(2);
    arrow->SetLayer(10);  // only the object's layer changes: no rule, no move
    Step();
    arrow->SetLayer(0);
    Step();
    EXPECT_EQ(triggers(), 4u);

    planet->GetComponent<BoxCollider2D>()->SetEnabled(false);
    Step();
    planet->GetComponent<BoxCollider2D>()->SetEnabled(true);
    Step();
    EXPECT_EQ(triggers(), 5u);
}

}  // namespace

TEST_F(PhysicsContactsTest, FullKinematicContactsMakeSolidNonDynamicPairsCollide) {
    struct Case {
        const char* name;
        bool moverAsks;
        std::optional<RigidbodyType2D> standType;
        bool standAsks;
        bool reported;
    };
    // One side that asks is enough, whichever it is, and the other may even be a plain static
    // collider. With no side asking, the solids pass through each other unheard.
    const Case cases[] = {
        {"moving kinematic that asks, into a resting kinematic", true, RigidbodyType2D::Kinematic,
         false, true},
        {"moving kinematic into a resting kinematic that asks", false, RigidbodyType2D::Kinematic,
         true, true},
        {"kinematic that asks, into a static collider", true, std::nullopt, false, true},
        {"neither asks", false, RigidbodyType2D::Kinematic, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        GameObject* mover = MakeSide("Mover", {3.0f, 0.0f}, RigidbodyType2D::Kinematic, false);
        mover->GetComponent<engine::Rigidbody2D>()->SetUseFullKinematicContacts(c.moverAsks);
        GameObject* stand = MakeSide("Stand", {0.0f, 0.0f}, c.standType, false);
        // The row with a plain collider has no body to set this on.
        if (auto* body = stand->GetComponent<engine::Rigidbody2D>()) {
            body->SetUseFullKinematicContacts(c.standAsks);
        }
        mover->GetComponent<engine::Rigidbody2D>()->SetVelocity({-10.0f, 0.0f});
        // Goes from x = 3 to -2, overlapping between 1 and -1. One entry each for the whole
        // passage, as the contact does not restart along the way.
        Step(25);  // 5 units: through the stand and beyond
        if (!c.reported) {
            EXPECT_TRUE(heard.empty());
        } else {
            std::vector<Heard> byMover = HeardBy("Mover");
            std::vector<Heard> byStand = HeardBy("Stand");
            ASSERT_EQ(byMover.size(), 1u);
            ASSERT_EQ(byStand.size(), 1u);
            EXPECT_EQ(byMover[0].kind, "collision");
            EXPECT_EQ(byMover[0].collision.gameObject, stand);
            EXPECT_EQ(byStand[0].collision.gameObject, mover);
            EXPECT_FALSE(byMover[0].worldLocked);
            // The stand sees the mover coming at it from the right.
            EXPECT_LT(byStand[0].collision.relativeVelocity.x, -5.0f);
            ASSERT_FALSE(byMover[0].collision.points.empty());
        }
        GameObject::Destroy(mover);
        GameObject::Destroy(stand);
        Step();
    }
}
