/*
 * Drives the mission scene with simulated pointer input and checks the route of arrows laid behind
 * a finger. A press on the ship enables drawing, later moves place arrows, and lifting the finger
 * while still drawing clears them, so the tests read spawner->Instantiated between those steps.
 * One test calls the spawner directly to probe the spacing rule at its exact limit. The last two
 * cover the trail under the pointer and the input events that carry world positions to their
 * listeners.
 */
#include "game/mission/arrows_spawner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/mathf.h"
#include "engine/core/quaternion.h"
#include "engine/render/camera.h"
#include "engine/render/trail_renderer.h"
#include "game/mission/mission_fixture.h"
#include "game/mission/mouse_follower.h"

namespace {

using engine::Vec2;

// Adds a position reader to the shared mission fixture, which loads the scene and supplies the
// spawner, ship and camera used here.
class ArrowsSpawnerTest : public mission_test::MissionFixture {
protected:
    // Keeps the order of Instantiated, so neighbours in the result are neighbours on the route and
    // their distance is the gap under test. Z is dropped because spacing is measured in the plane.
    std::vector<Vec2> ArrowPositions() const {
        std::vector<Vec2> out;
        for (engine::GameObject* arrow : spawner->Instantiated) {
            const engine::Vec3 p = arrow->GetTransform().Position();
            out.push_back({p.x, p.y});
        }
        return out;
    }
};

TEST_F(ArrowsSpawnerTest, APressBesideTheShipLaysNothing) {
    LoadMission();
    // The drag starts three units beside the ship, so drawing is not enabled and its moves lay
    // nothing. Drag leaves the pointer down, which lets the checks before Release see the gesture
    // still running.
    Drag({3.0f, WAIT_Y}, {3.0f, 0.0f}, 0.3f);
    EXPECT_FALSE(spawner->CanInstantiate());
    EXPECT_TRUE(spawner->Instantiated.empty());
    Release({3.0f, 0.0f});
    EXPECT_TRUE(spawner->Instantiated.empty());
}

TEST_F(ArrowsSpawnerTest, ADragFromTheShipLaysArrowsMoreThanTheSpawnDistanceApart) {
    LoadMission();
    int started = 0;
    const auto listener = MissionEvents::OnRouteStarted.AddListener([&] { ++started; });
    Press({0.0f, WAIT_Y});
    // The press enables drawing but lays nothing.
    EXPECT_TRUE(spawner->CanInstantiate());
    EXPECT_TRUE(spawner->Instantiated.empty());
    EXPECT_EQ(started, 1);

    // Steps of 0.2 are shorter than the spawn distance of 0.5, so several moves pass between
    // arrows: gaps grow 0.2, 0.4, 0.6, and the third is the first one long enough.
    for (int i = 1; i <= 20; ++i) {
        Move({0.2f * static_cast<float>(i), WAIT_Y});
    }
    const std::vector<Vec2> arrows = ArrowPositions();
    ASSERT_GE(arrows.size(), 5u);
    for (size_t i = 1; i < arrows.size(); ++i) {
        EXPECT_GT(Vec2::Distance(arrows[i - 1], arrows[i]), SPAWN_DISTANCE) << "arrow " << i;
        EXPECT_LT(Vec2::Distance(arrows[i - 1], arrows[i]), 2.0f * SPAWN_DISTANCE);
    }
    for (engine::GameObject* arrow : spawner->Instantiated) {
        EXPECT_TRUE(arrow->ActiveSelf());
        EXPECT_NE(arrow->GetComponent<Arrow>(), nullptr);
    }
    EXPECT_EQ(started, 1);  // drawing was started once
    // The event is static and the listener refers to a local counter, so it must be removed before
    // that counter goes out of scope.
    MissionEvents::OnRouteStarted.RemoveListener(listener);
}

TEST_F(ArrowsSpawnerTest, AnArrowNeedsMoreThanTheSpawnDistanceFromTheLastOneEvenAcrossRoutes) {
    LoadMission();
    spawner->SetCanInstantiate(true);
    // Calls the spawner without any pointer input, so the distances are exact. This first arrow at
    // (1, 1) is the point the cases below measure from.
    spawner->InstantiateObject({1.0f, 1.0f});
    ASSERT_EQ(spawner->Instantiated.size(), 1u);
    struct Case {
        Vec2 to;
        size_t arrowsAfter;
    };
    // The cases build on each other: an attempt that lays nothing leaves the reference point at
    // (1, 1). The last one is 0.5625 away, above the limit of 0.5. These coordinates are exact in
    // binary, so the equality cases do not hang on rounding.
    const Case cases[] = {
        {{1.25f, 1.0f}, 1},                       // closer than the distance
        {{1.5f, 1.0f}, 1},                        // exactly the distance
        {{1.5f, 1.0f}, 1},    {{1.0f, 1.5f}, 1},  // exactly the distance the other way
        {{1.0f, 1.5625f}, 2},
    };
    for (const Case& c : cases) {
        spawner->InstantiateObject(c.to);
        EXPECT_EQ(spawner->Instantiated.size(), c.arrowsAfter) << c.to.x << "," << c.to.y;
    }
    // A new route starts from where the last arrow of the old one lay.
    spawner->ResetArrows();
    // This point is 0.25 from the last arrow at (1, 1.5625), so it is refused although the list is
    // empty: ResetArrows clears the arrows but keeps PrevPosition.
    spawner->InstantiateObject({1.25f, 1.5625f});
    EXPECT_TRUE(spawner->Instantiated.empty());
    EXPECT_EQ(spawner->PrevPosition(), Vec2(1.0f, 1.5625f));
}

TEST_F(ArrowsSpawnerTest, LiftingTheFingerWhileDrawingHidesTheWholeRouteAtOnce) {
    LoadMission();
    int cancelled = 0;
    const auto listener = MissionEvents::OnRouteCancelled.AddListener([&] { ++cancelled; });
    Drag({0.0f, WAIT_Y}, {0.0f, 0.0f}, 0.6f);
    // A copy, because Instantiated is empty after the release and the arrows could no longer be
    // reached through it.
    std::vector<engine::GameObject*> route = spawner->Instantiated;
    ASSERT_GE(route.size(), 5u);
    Release({0.0f, 0.0f});
    EXPECT_FALSE(spawner->CanInstantiate());
    EXPECT_TRUE(spawner->Instantiated.empty());
    for (engine::GameObject* arrow : route) {
        EXPECT_FALSE(arrow->ActiveSelf());
    }
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(ship->IsMoving);
    // A tap on empty space afterwards is no cancelled route.
    Press({4.0f, 4.0f});
    Release({4.0f, 4.0f});
    EXPECT_EQ(cancelled, 1);
    MissionEvents::OnRouteCancelled.RemoveListener(listener);
}

TEST_F(ArrowsSpawnerTest, NoRouteStartsWhileAMessageBoxShowsButAStartedOneGoesOn) {
    LoadMission();
    MessageBox::ShowingMessages = true;
    Drag({0.0f, WAIT_Y}, {1.2f, WAIT_Y}, 0.6f);
    EXPECT_FALSE(spawner->CanInstantiate());
    EXPECT_TRUE(spawner->Instantiated.empty());
    Release({1.2f, WAIT_Y});

    MessageBox::ShowingMessages = false;
    Press({0.0f, WAIT_Y});
    // The box appears after the press has enabled drawing. The flag blocks the start of a route,
    // not the moves of one already begun.
    MessageBox::ShowingMessages = true;
    Move({1.2f, WAIT_Y});
    Move({2.4f, WAIT_Y});
    EXPECT_TRUE(spawner->CanInstantiate());
    // The first arrow, then two filling the 1.2-unit gap to the finger.
    EXPECT_EQ(spawner->Instantiated.size(), 3u);
}

TEST_F(ArrowsSpawnerTest, AFastDragIsFilledWithArrowsPointingAlongTheFingersPath) {
    struct Case {
        const char* what;
        Vec2 to;        // where one movement takes the finger from the first arrow
        size_t filled;  // arrows laid by that movement
    };
    // One unit above the ship's waiting place. Each case measures its single movement from here.
    const Vec2 first{0.0f, WAIT_Y + 1.0f};
    // The count is the largest that keeps every gap strictly above 0.5. A flick of 4 units gets 7
    // arrows with gaps of 0.571, since 8 would give exactly 0.5; the diagonal is 5 units long and
    // gets 9 for the same reason.
    const Case cases[] = {
        {"up, just over two spawn distances", {0.0f, first.y + 1.05f}, 2},
        {"to the right, a long flick", {4.0f, first.y}, 7},
        {"diagonally", {-3.0f, first.y + 4.0f}, 9},
        {"a slow step: one arrow under the finger", {0.0f, first.y + 0.6f}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadMission();
        Press({0.0f, WAIT_Y});
        Move(first);
        ASSERT_EQ(spawner->Instantiated.size(), 1u);
        const float up = spawner->Instantiated[0]->GetTransform().Rotation().EulerZDegrees();
        EXPECT_NEAR(std::remainder(up, 360.0f), 0.0f, 0.01f) << "the first arrow points up";
        Move(c.to);
        const std::vector<Vec2> arrows = ArrowPositions();
        ASSERT_EQ(arrows.size(), 1 + c.filled);
        EXPECT_LT(Vec2::Distance(arrows.back(), c.to), 1e-3f)
            << "the last arrow is under the finger";
        // Zero degrees points up and angles grow counterclockwise, hence the negated x: a move to
        // the right gives -90, and the diagonal (-3, 4) gives about 36.9.
        const float heading =
            std::atan2(-(c.to.x - first.x), c.to.y - first.y) * engine::Mathf::RAD_TO_DEG;
        for (size_t i = 1; i < arrows.size(); ++i) {
            const float gap = Vec2::Distance(arrows[i - 1], arrows[i]);
            EXPECT_GT(gap, SPAWN_DISTANCE) << "arrow " << i;
            // The widest gap comes from a movement just short of two full gaps, but the cases here
            // stay well below 0.75, the longest being 0.6.
            EXPECT_LE(gap, 1.5f * SPAWN_DISTANCE + 1e-4f) << "arrow " << i;
            const float turned =
                spawner->Instantiated[i]->GetTransform().Rotation().EulerZDegrees();
            // The remainder folds the difference into -180 to 180, so 270 and -90 count as the
            // same heading.
            EXPECT_NEAR(std::remainder(turned - heading, 360.0f), 0.0f, 0.01f) << "arrow " << i;
        }
        Release(c.to);
    }
}

TEST_F(ArrowsSpawnerTest, NoArrowIsLaidOutsideTheVisibleField) {
    LoadMission();
    // Viewport (1, 1) is the top right corner, so the limits follow the camera instead of fixed
    // numbers.
    const engine::Vec3 corner = camera->ViewportToWorldPoint({1.0f, 1.0f});
    Press({0.0f, WAIT_Y});
    Move({0.0f, WAIT_Y + 1.0f});
    ASSERT_EQ(spawner->Instantiated.size(), 1u);
    // Off the right edge and back: nothing is laid out there, the gap back is filled inside.
    Move({corner.x + 1.0f, WAIT_Y + 1.0f});
    EXPECT_EQ(spawner->Instantiated.size(), 1u);
    // Both ends of this movement lie beyond the right edge, so there is no visible stretch to
    // fill.
    Move({corner.x + 3.0f, WAIT_Y + 4.0f});
    EXPECT_EQ(spawner->Instantiated.size(), 1u);
    Move({0.0f, WAIT_Y + 4.0f});
    EXPECT_GT(spawner->Instantiated.size(), 1u);
    // Right on the edge is not in the field either.
    Move({corner.x, WAIT_Y + 4.0f});
    for (const Vec2& arrow : ArrowPositions()) {
        // Arrows stop viewMargin short of the right edge, not at the edge itself. The small addend
        // allows for float rounding.
        EXPECT_LT(arrow.x, corner.x - spawner->viewMargin + 1e-4f);
        EXPECT_LT(arrow.y, corner.y);
    }
}

TEST_F(ArrowsSpawnerTest, ADragThatPassesOverTheShipStartsARoute) {
    LoadMission();
    Press({-2.0f, WAIT_Y});
    EXPECT_FALSE(spawner->CanInstantiate());
    // Drawing is enabled by a held pointer reaching the ship, so the press itself may land
    // elsewhere.
    Move({0.0f, WAIT_Y});
    EXPECT_TRUE(spawner->CanInstantiate());
}

TEST_F(ArrowsSpawnerTest, AShipWithoutShipsLeftCannotBePickedUp) {
    LoadMission();
    // The same drag from the ship lays a route in other tests; having no lives left is what makes
    // the ship refuse it here.
    ship->Lives = 0;
    EXPECT_FALSE(ship->IsValid());
    Drag({0.0f, WAIT_Y}, {0.0f, 0.0f}, 0.6f);
    EXPECT_TRUE(spawner->Instantiated.empty());
}

TEST_F(ArrowsSpawnerTest, TheTrailFollowsThePointerOnlyWhileItIsHeld) {
    LoadMission();
    engine::GameObject* trail = world.Scenes().ActiveScene()->CreateGameObject("Trail");
    auto* follower =
        world.Scenes().ActiveScene()->CreateGameObject("Follower")->AddComponent<MouseFollower>();
    // The follower moves the object that owns the trail renderer, not its own, so the checks read
    // the trail's transform.
    follower->trailRenderer = trail->AddComponent<engine::TrailRenderer>();
    // Both objects were added after the mission loaded, so they get a frame before the first input
    // arrives.
    Frames(1);
    Press({1.0f, 2.0f});
    Move({2.0f, 3.0f});
    EXPECT_NEAR(trail->GetTransform().Position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(trail->GetTransform().Position().y, 3.0f, 1e-3f);
    Release({2.0f, 3.0f});
    // A move without a press must leave the trail at x = 2, where the release left it.
    Move({-4.0f, -4.0f});
    EXPECT_NEAR(trail->GetTransform().Position().x, 2.0f, 1e-3f);
}

TEST(InputManagerTest, PublishesWorldPositionsOnlyWhilePressed) {
    engine::Debug::SetEcho(false);
    engine::World world;
    // AddSystem hands back the base type, and Push needs the concrete input system.
    auto& input =
        static_cast<engine::InputSystem&>(world.AddSystem(std::make_unique<engine::InputSystem>()));
    world.Scenes().RegisterScene("Mission", [](engine::SceneBuild& build) {
        build.GetScene().CreateGameObject("Camera")->AddComponent<engine::Camera>();
        build.GetScene().CreateGameObject("Input")->AddComponent<InputManager>();
    });
    // Loads at once, so the camera exists before Camera::Main is asked for below.
    world.Scenes().LoadSceneNow("Mission");
    std::vector<std::string> heard;
    const auto change = InputManager::OnPositionChange.AddListener(
        [&](Vec2 p) { heard.push_back("change " + std::to_string(static_cast<int>(p.x))); });
    const auto press = InputManager::OnPositionPress.AddListener(
        [&](Vec2 p) { heard.push_back("press " + std::to_string(static_cast<int>(p.x))); });
    const auto release = InputManager::OnRelease.AddListener([&] { heard.push_back("release"); });
    engine::Camera* camera = engine::Camera::Main();
    // Pointer events carry screen positions while listeners receive world positions. Converting
    // here lets the expected strings use plain world x values.
    auto at = [&](float x) { return camera->WorldToScreenPoint({x, 0.0f, 0.0f}); };
    // All five events are queued before a single frame, which checks that they are handled one by
    // one in order instead of being merged into the last position.
    input.Push({engine::PointerPhase::Move, at(1.0f), 0});
    input.Push({engine::PointerPhase::Down, at(2.0f), 0});
    input.Push({engine::PointerPhase::Move, at(3.0f), 0});
    input.Push({engine::PointerPhase::Up, at(3.0f), 0});
    input.Push({engine::PointerPhase::Move, at(4.0f), 0});
    world.Frame(0.02f);
    // The moves to 1 and 4 happen with the pointer up and are silent. A press reports the change
    // before the press, and lifting the finger reports just the release.
    EXPECT_EQ(heard,
              (std::vector<std::string>{"change 2", "press 2", "change 3", "press 3", "release"}));
    InputManager::OnPositionChange.RemoveListener(change);
    InputManager::OnPositionPress.RemoveListener(press);
    InputManager::OnRelease.RemoveListener(release);
    engine::Debug::SetEcho(true);
}

}  // namespace
