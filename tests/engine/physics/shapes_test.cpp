/*
 * Checks how colliders turn into physics shapes: where they lie after offset, rotation and scale,
 * which rigid body they ride on, and what happens to outlines that are too large, malformed or
 * scaled to nothing. The fixture gathers error messages on top of the shared physics scene, so a
 * test can tell a refused shape from one that is merely empty. Colliders are asked directly for
 * their own geometry, while Physics2D queries show whether the scene's physics agrees.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/physics_test_fixture.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace {

using engine::Collider2D;
using engine::GameObject;
using engine::Physics2D;
using engine::Vec2;

class PhysicsShapesTest : public physics_test::PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // The lambda holds this fixture, which dies after the test while the message source is
        // reached statically. TearDown therefore has to remove it.
        listener = engine::Debug::OnMessage().AddListener(
            [this](engine::LogLevel level, const std::string& message) {
                if (level == engine::LogLevel::Error) {
                    errors.push_back(message);
                }
            });
    }
    void TearDown() override {
        engine::Debug::OnMessage().RemoveListener(listener);
        PhysicsTest::TearDown();
    }
    std::vector<std::string> errors;
    engine::ListenerId listener = 0;
};

TEST_F(PhysicsShapesTest, ShapesFollowOffsetRotationAndScale) {
    GameObject* gate = Make("Gate", {1.0f, 1.0f});
    auto* box = gate->AddComponent<engine::BoxCollider2D>(Vec2{2.0f, 0.5f});
    box->SetOffset({1.0f, 0.0f});
    gate->GetTransform().SetRotationZ(90.0f);
    gate->GetTransform().SetLocalScale({2.0f, 1.0f, 1.0f});
    // Local x (scaled twice) now runs up the world's y: the box spans y 1 .. 5.
    engine::Bounds2D bounds = box->Bounds();
    // In local space the box spans x 0 to 2: offset 1, half width 1. The scale makes that 0 to 4,
    // and the quarter turn lays it along y from the gate's y = 1 up to 5. The height of 0.5
    // becomes the width.
    EXPECT_NEAR(bounds.min.y, 1.0f, 1e-4f);
    EXPECT_NEAR(bounds.max.y, 5.0f, 1e-4f);
    EXPECT_NEAR(bounds.Size().x, 0.5f, 1e-4f);
    EXPECT_TRUE(box->OverlapPoint({1.0f, 4.9f}));
    // This point would be inside if the rotation were left out, when the box would span x 1 to 5.
    EXPECT_FALSE(box->OverlapPoint({2.0f, 1.0f}));

    auto* ring = Make("Ring", {-5.0f, 0.0f})->AddComponent<engine::CircleCollider2D>(0.5f);
    ring->GetTransform().SetLocalScale({1.0f, 3.0f, 1.0f});  // the larger scale counts
    // Radius 0.5 times the larger scale 3 gives 1.5, so the circle stays round and is 3 wide.
    EXPECT_NEAR(ring->Bounds().Size().x, 3.0f, 1e-4f);
}

TEST_F(PhysicsShapesTest, ColliderOnAChildRidesOnTheParentsBody) {
    GameObject* sentinel = Make("Sentinel", {0.0f, 0.0f});
    auto* body = sentinel->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    GameObject* view = Make("View", {0.0f, 2.0f}, 0, sentinel);
    auto* cone = view->AddComponent<engine::CircleCollider2D>(0.5f);
    EXPECT_EQ(cone->AttachedRigidbody(), body);
    // A turn of -90 degrees takes the child from (0, 2) to (2, 0). The query right below must see
    // that without a step.
    sentinel->GetTransform().SetRotationZ(-90.0f);  // the cone swings to the right
    EXPECT_EQ(Physics2D::OverlapPoint({2.0f, 0.0f}), cone);
    body->SetAngularVelocity(90.0f);
    // 50 steps of 0.02 s at 90 degrees per second turn the body by 90 degrees, from -90 back to 0.
    Step(50);  // a second back to upright: the child turns with the body
    EXPECT_NEAR(view->GetTransform().Position().y, 2.0f, 0.05f);
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 2.0f}), cone);
    // Without the body the collider stands on its own.
    body->SetEnabled(false);
    EXPECT_EQ(cone->AttachedRigidbody(), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 2.0f}), cone);
}

// The body a collider rides on is found again after each change that can alter it.
TEST_F(PhysicsShapesTest, AttachedRigidbodyFollowsTheHierarchyAndTheBodies) {
    GameObject* sentinel = Make("Sentinel", {0.0f, 0.0f});
    GameObject* view = Make("View", {0.0f, 2.0f}, 0, sentinel);
    auto* cone = view->AddComponent<engine::CircleCollider2D>(0.5f);
    EXPECT_EQ(cone->AttachedRigidbody(), nullptr);
    auto* outer = sentinel->AddComponent<engine::Rigidbody2D>();
    EXPECT_EQ(cone->AttachedRigidbody(), outer);
    auto* inner = view->AddComponent<engine::Rigidbody2D>();
    EXPECT_EQ(cone->AttachedRigidbody(), inner);  // the nearest one
    GameObject::Destroy(inner);
    EXPECT_EQ(cone->AttachedRigidbody(), outer);  // asked to go: no longer counted
    // The step carries out the pending removal; the answer given before it must still stand
    // afterwards.
    Step();
    EXPECT_EQ(cone->AttachedRigidbody(), outer);

    GameObject* loose = Make("Loose", {5.0f, 0.0f});
    view->SetParent(loose);
    EXPECT_EQ(cone->AttachedRigidbody(), nullptr);
    view->SetParent(sentinel);
    EXPECT_EQ(cone->AttachedRigidbody(), outer);
    outer->SetEnabled(false);
    EXPECT_EQ(cone->AttachedRigidbody(), nullptr);
    outer->SetEnabled(true);
    EXPECT_EQ(cone->AttachedRigidbody(), outer);
    // Switching the whole branch off and on must lead back to the same body, not leave the
    // collider on its own.
    sentinel->SetActive(false);
    sentinel->SetActive(true);
    EXPECT_EQ(cone->AttachedRigidbody(), outer);
    Step();
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 2.0f}), cone);
}

TEST_F(PhysicsShapesTest, LargePolygonsAreSplitAndBadOnesRefused) {
    // Ten corners are more than the eight a Box2D polygon takes by default, so the outline has to
    // be cut into pieces. The points tested at radius 0.9 sit just inside each corner, so a lost
    // piece would show up as a miss.
    std::vector<Vec2> tenGon;
    for (int i = 0; i < 10; ++i) {
        tenGon.push_back(Vec2::Rotate({1.0f, 0.0f}, 36.0f * static_cast<float>(i)));
    }
    auto* rock = Make("Rock", {0.0f, 0.0f})->AddComponent<engine::PolygonCollider2D>(tenGon);
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(rock->OverlapPoint(Vec2::Rotate({0.9f, 0.0f}, 36.0f * static_cast<float>(i))));
    }
    EXPECT_TRUE(errors.empty());

    struct Case {
        const char* name;
        std::vector<Vec2> points;
        const char* says;
    };
    // The crossing outline turns left and then right, so the check for concave shapes already
    // catches it. The star turns the same way at each corner, which that check alone would let
    // through; it needs the one for crossing edges.
    const Case bad[] = {
        {"concave", {{0, 0}, {2, 0}, {1, 0.5f}, {2, 2}, {0, 2}}, "concave"},
        {"too few", {{0, 0}, {1, 0}}, "at least 3"},
        {"on one line", {{0, 0}, {1, 0}, {2, 0}}, "one line"},
        {"crossing", {{0, 0}, {2, 0}, {0, 2}, {2, 2}}, "concave"},
        {"star",
         {{0, 1}, {0.59f, -0.81f}, {-0.95f, 0.31f}, {0.95f, 0.31f}, {-0.59f, -0.81f}},
         "crosses"},
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(c.name);
        errors.clear();
        auto* shape =
            Make(c.name, {10.0f, 10.0f})->AddComponent<engine::PolygonCollider2D>(c.points);
        // In local terms the point is (0.5, 0.2), which lies within the concave outline, so a miss
        // there means the shape was refused and not that the point was badly chosen.
        EXPECT_FALSE(shape->OverlapPoint({10.5f, 10.2f}));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.name), std::string::npos);
        EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
        Step();
        EXPECT_EQ(errors.size(), 1u);  // said once, not every step
        // The names differ per case, and each refused object is cleared away so that it cannot
        // report into the next one's count.
        GameObject::Destroy(&shape->GetGameObject());
        Step();
    }
}

TEST_F(PhysicsShapesTest, AShapeScaledToNothingTouchesNothingAndComesBack) {
    for (bool withBody : {false, true}) {
        SCOPED_TRACE(withBody ? "dynamic body" : "static collider");
        GameObject* ship = Make("Ship", {0.0f, 0.0f});
        if (withBody) {
            ship->AddComponent<engine::Rigidbody2D>();
        }
        std::vector<Collider2D*> shapes{
            ship->AddComponent<engine::BoxCollider2D>(),
            ship->AddComponent<engine::CircleCollider2D>(),
            ship->AddComponent<engine::PolygonCollider2D>(
                std::vector<Vec2>{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.0f, 0.5f}})};
        // The two vanishing scales come first, so the later ones also prove that the shapes
        // return. A scale of -1 mirrors them, and they must be found just as at 1.
        for (float scale : {0.0f, 1e-4f, -1.0f, 1.0f}) {
            ship->GetTransform().SetLocalScale({scale, scale, 1.0f});
            Step();
            size_t found = Physics2D::OverlapPointAll({0.0f, 0.0f}).size();
            // The limit of 0.5 merely parts the vanishing scales from the full ones. Three hits
            // mean that box, circle and polygon each count once.
            EXPECT_EQ(found, std::abs(scale) >= 0.5f ? 3u : 0u) << scale;
        }
        EXPECT_TRUE(errors.empty());
        // The next round builds its ship at the same place, so this one has to be gone or its
        // shapes would be counted too.
        GameObject::Destroy(ship);
        Step();
    }
}

}  // namespace
