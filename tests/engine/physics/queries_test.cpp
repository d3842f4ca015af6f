/*
 * Asks the physics of a scene what lies at a point, along a line or within a circle, and compares
 * the answers with a small row of boxes whose faces are easy to work out. The fixture builds the
 * row anew for each test on top of the shared physics scene. Most tests never run a step, so they
 * also show that a query first takes in what code has changed. The last two turn to the persistent
 * scene, which has to be named in the query.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/physics_test_fixture.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace {

using engine::BoxCollider2D;
using engine::Collider2D;
using engine::GameObject;
using engine::Physics2D;
using engine::RaycastHit2D;
using engine::Vec2;

// The bits match the layer numbers 8 and 9 given to the boxes in SetUp; change them together.
constexpr uint32_t WALLS = 1u << 8;
constexpr uint32_t MINES = 1u << 9;

// Three unit boxes on the x axis: walls at x = 2 and 6, a mine at x = 4.
class PhysicsQueriesTest : public physics_test::PhysicsTest {
protected:
    // The base SetUp comes first because it loads the scene in which Make creates the objects.
    void SetUp() override {
        PhysicsTest::SetUp();
        near = Box("NearWall", 2.0f, 8);
        mine = Box("Mine", 4.0f, 9);
        far = Box("FarWall", 6.0f, 8);
    }
    // No size is passed, so the tests rely on the default of 1 by 1: a box at x = 2 has its faces
    // at 1.5 and 2.5.
    Collider2D* Box(const char* name, float x, int layer) {
        return Make(name, {x, 0.0f}, layer)->AddComponent<BoxCollider2D>();
    }
    Collider2D* near = nullptr;
    Collider2D* mine = nullptr;
    Collider2D* far = nullptr;
};

TEST_F(PhysicsQueriesTest, LinecastFindsTheFirstColliderOnTheMaskedLayers) {
    struct Case {
        Vec2 start, end;
        uint32_t mask;
        const char* expected;  // the object met, or "" for nothing
        float distance;
    };
    // Distances run to the face that is met, not to the centre. From x = 3 the far wall's face at
    // 5.5 is 2.5 away; coming back from x = 10 its other face at 6.5 is 3.5 away.
    const Case cases[] = {
        {{0, 0}, {10, 0}, WALLS, "NearWall", 1.5f},
        {{0, 0}, {10, 0}, MINES, "Mine", 3.5f},
        {{3, 0}, {10, 0}, WALLS, "FarWall", 2.5f},  // the mine lies between, not in the mask
        {{10, 0}, {0, 0}, WALLS | MINES, "FarWall", 3.5f},
        {{4, 0}, {10, 0}, MINES, "Mine", 0.0f},              // starts inside
        {{0, 0}, {1, 0}, Physics2D::ALL_LAYERS, "", 0.0f},   // stops short
        {{0, 2}, {10, 2}, Physics2D::ALL_LAYERS, "", 0.0f},  // passes above
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        RaycastHit2D hit = Physics2D::Linecast(c.start, c.end, c.mask);
        // A miss has no collider to read, so the checks below are left out for it.
        if (*c.expected == 0) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->GetGameObject().GetName(), c.expected);
        Vec2 heading = (c.end - c.start).Normalized();
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        // The fraction is the part of the whole segment that was covered: 1.5 of 10 gives 0.15 in
        // the first case.
        EXPECT_NEAR(hit.fraction, c.distance / Vec2::Distance(c.start, c.end), 1e-4f);
        EXPECT_NEAR(hit.point.x, c.start.x + heading.x * c.distance, 1e-3f);
        // The normal faces back along the line. This holds for the start inside the mine too,
        // where there is no face to take it from.
        EXPECT_NEAR(hit.normal.x, -heading.x, 1e-4f);
    }
}

TEST_F(PhysicsQueriesTest, PointQueriesFindTriggersAndHonourTheMask) {
    auto* cone = Make("ViewCone", {0.0f, 3.0f}, 10)->AddComponent<engine::CircleCollider2D>(1.0f);
    cone->SetIsTrigger(true);
    // The point is about 0.71 from the centre of a circle of radius 1, so it is inside; the one at
    // y = 4.5 is 1.5 away and outside.
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 3.5f}), cone);
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 3.5f}, WALLS), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 4.5f}), nullptr);
    // The press test: a ray of length 0 at the point finds what holds it.
    RaycastHit2D press = Physics2D::Raycast({0.2f, 3.0f}, {}, 0.0f, 1u << 10);
    EXPECT_EQ(press.collider, cone);
    EXPECT_EQ(press.point, (Vec2{0.2f, 3.0f}));
    EXPECT_TRUE(cone->OverlapPoint({0.0f, 3.9f}));
    EXPECT_FALSE(mine->OverlapPoint({0.0f, 3.9f}));
    // Overlapping shapes: every one of them, each once.
    EXPECT_EQ(Physics2D::OverlapPointAll({2.0f, 0.0f}).size(), 1u);
    // The crate spans x 1.8 to 2.8 and the near wall 1.5 to 2.5, so x = 2.1 lies in both.
    Box("Crate", 2.3f, 0);
    EXPECT_EQ(Physics2D::OverlapPointAll({2.1f, 0.0f}).size(), 2u);
}

TEST_F(PhysicsQueriesTest, RaycastAllListsEachColliderOnceNearestFirst) {
    // A 12-point outline becomes several Box2D pieces; the ray still meets it once.
    std::vector<Vec2> ring;
    // The corners lie 0.5 from the centre. The one at i = 6 points to the left, so the rock placed
    // at x = 8 is first met at x = 7.5.
    for (int i = 0; i < 12; ++i) {
        float a = 2.0f * 3.14159265f * static_cast<float>(i) / 12.0f;
        ring.push_back({0.5f * std::cos(a), 0.5f * std::sin(a)});
    }
    auto* rock = Make("Rock", {8.0f, 0.0f}, 8)->AddComponent<engine::PolygonCollider2D>(ring);
    // The direction has length 2 on purpose: distances must still come out in world units, 7.5 for
    // the rock and not 3.75.
    std::vector<RaycastHit2D> hits = Physics2D::RaycastAll({0.0f, 0.0f}, {2.0f, 0.0f});
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0].collider, near);
    EXPECT_EQ(hits[1].collider, mine);
    EXPECT_EQ(hits[2].collider, far);
    EXPECT_EQ(hits[3].collider, rock);
    EXPECT_NEAR(hits[3].distance, 7.5f, 1e-3f);
    // The ray ends at x = 5, short of the far wall's face at 5.5, and the mask leaves out the
    // mine, so one wall remains.
    EXPECT_EQ(Physics2D::RaycastAll({0.0f, 0.0f}, {1.0f, 0.0f}, 5.0f, WALLS).size(), 1u);
    // From inside the mine: the mine first, at the origin.
    hits = Physics2D::RaycastAll({4.0f, 0.0f}, {1.0f, 0.0f});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, mine);
    EXPECT_EQ(hits[0].distance, 0.0f);
}

TEST_F(PhysicsQueriesTest, OverlapCircleTouchesWhatItReaches) {
    // The nearest face is 1.5 from the origin: a radius of 1.0 falls short and 1.6 reaches it.
    EXPECT_EQ(Physics2D::OverlapCircle({0.0f, 0.0f}, 1.0f), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({0.0f, 0.0f}, 1.6f), near);
    // The circle's centre is inside the mine and the facing sides of both walls are 1.5 away, so
    // 1.6 touches three boxes. The mask for walls then drops the mine.
    EXPECT_EQ(Physics2D::OverlapCircleAll({4.0f, 0.0f}, 1.6f).size(), 3u);
    EXPECT_EQ(Physics2D::OverlapCircleAll({4.0f, 0.0f}, 1.6f, WALLS).size(), 2u);
}

TEST_F(PhysicsQueriesTest, QueriesSeeWhatCodeJustDidWithoutWaitingForAStep) {
    GameObject* ship = &near->GetGameObject();
    ship->GetTransform().SetPosition(Vec2{0.0f, 10.0f});
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 10.0f}), near);
    ship->GetTransform().SetLocalScale({3.0f, 1.0f, 1.0f});
    // Scaled by 3, the box reaches 1.5 to each side, so 1.4 is inside; at its old width it would
    // end at 0.5.
    EXPECT_EQ(Physics2D::OverlapPoint({1.4f, 10.0f}), near);
    ship->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 10.0f}), nullptr);
    ship->SetActive(true);
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 10.0f}), near);
    ship->SetLayer(9);
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 10.0f}, WALLS), nullptr);
}

TEST_F(PhysicsQueriesTest, QueriesBetweenChangesSeeEachChangeOfShapeParentAndComponent) {
    // Each query below follows one made at once after the last change: the world is caught up
    // already, and only the change itself may bring it in line again.
    auto* box = static_cast<BoxCollider2D*>(near);
    EXPECT_EQ(Physics2D::OverlapPoint({2.0f, 0.0f}), near);
    box->SetOffset({0.0f, 3.0f});
    EXPECT_EQ(Physics2D::OverlapPoint({2.0f, 3.0f}), near);
    EXPECT_EQ(Physics2D::OverlapPoint({2.0f, 0.0f}), nullptr);
    box->SetSize({1.0f, 8.0f});
    // A height of 8 around the offset y = 3 spans -1 to 7, which takes in 6.5; the former height
    // would end at 3.5.
    EXPECT_EQ(Physics2D::OverlapPoint({2.0f, 6.5f}), near);
    box->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({2.0f, 3.0f}), nullptr);
    box->SetEnabled(true);
    EXPECT_EQ(Physics2D::OverlapPoint({2.0f, 3.0f}), near);
    // A parent moved carries the collider along.
    GameObject* holder = Make("Holder", {0.0f, 0.0f}, 0);
    near->GetTransform().SetParent(&holder->GetTransform());
    EXPECT_EQ(Physics2D::OverlapPoint({2.0f, 3.0f}), near);
    holder->GetTransform().SetPosition(Vec2{0.0f, -20.0f});
    // The holder went down by 20, and the box's centre with it, from y = 3 to -17. Its span is now
    // -21 to -13, so the old place must be empty.
    EXPECT_EQ(Physics2D::OverlapPoint({2.0f, -17.0f}), near);
    EXPECT_EQ(Physics2D::OverlapPoint({2.0f, 3.0f}), nullptr);
}

TEST_F(PhysicsQueriesTest, QueriesOfAnotherScene) {
    engine::Scene& kept = world.Scenes().PersistentScene();
    GameObject* beacon = kept.CreateGameObject("Beacon");
    auto* collider = beacon->AddComponent<engine::CircleCollider2D>(1.0f);
    // Without a scene argument the query does not look into the persistent scene, so the beacon is
    // missed although it covers the point.
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}, Physics2D::ALL_LAYERS, &kept), collider);
}

TEST_F(PhysicsQueriesTest, ColliderKeptAcrossASceneLoadGoesOnWorking) {
    world.Scenes().RegisterScene("Next", [](engine::SceneBuild&) {});
    GameObject* ship = Make("Ship", {0.0f, 20.0f});
    auto* body = ship->AddComponent<engine::Rigidbody2D>();
    auto* collider = ship->AddComponent<engine::CircleCollider2D>(0.5f);
    body->SetVelocity({1.0f, 0.0f});
    Step();
    // This must come before the load, or the ship would go with the scene that ends there.
    world.Scenes().DontDestroyOnLoad(ship);
    world.Scenes().LoadSceneNow("Next");  // the old scene and its physics end here
    engine::Scene& kept = world.Scenes().PersistentScene();
    EXPECT_EQ(
        Physics2D::OverlapPoint(ship->GetTransform().Position().XY(), Physics2D::ALL_LAYERS, &kept),
        collider);
    // The position is noted after the load, so the growth checked below can come only from steps
    // in the new surroundings. It shows that the body kept its velocity.
    float x = ship->GetTransform().Position().x;
    Step(10);
    EXPECT_GT(ship->GetTransform().Position().x, x);
}

}  // namespace
