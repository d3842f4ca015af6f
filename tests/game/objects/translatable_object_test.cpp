/*
 * Checks how a mover travels: straight along a heading, round a list of destinations, in from
 * beyond the camera's edge, and after its object was switched off and on. Most tests fill the
 * translation part of a record, hand it over through Place, and then step the world and compare
 * positions or the index of the current destination. The static line-crossing helpers are checked
 * on plain points without any mover. Because Place passes the record on at once, everything has to
 * be set in it beforehand.
 */
#include "game/objects/translatable_object.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "game/objects/level_object.h"
#include "game/objects/objects_fixture.h"

namespace {

using objects_test::ObjectsTest;

class TranslatableObjectTest : public ObjectsTest {
protected:
    /// A pooled mover: a kinematic body, a movement behaviour and its level object.
    TranslatableObject* MakeMover(const std::string& name = "mover") {
        engine::GameObject* object = MakePooled(name);
        AddKinematicBody(object);
        auto* mover = object->AddComponent<TranslatableObject>();
        // Place looks this component up to initialize it, so a mover built without it could not be
        // placed.
        object->AddComponent<LevelObject>();
        return mover;
    }
    /// Hands the record to the mover's object as the mission controller does.
    void Place(TranslatableObject* mover, Quorvell::Data::LevelObjectData record) {
        // The record is a copy, so this change does not reach the caller's.
        record.keepEnabled = true;
        // The movement data goes in before Initialize, so the mover already has its force and path
        // when the object is set up.
        mover->SetData(record.translation);
        mover->GetComponent<LevelObject>()->Initialize(record);
    }
    static engine::Vec2 PositionOf(const TranslatableObject* mover) {
        const engine::Vec3 p = mover->GetTransform().Position();
        return {p.x, p.y};
    }
};

TEST_F(TranslatableObjectTest, AStraightMoverKeepsItsSpeedAndDirection) {
    TranslatableObject* mover = MakeMover();
    auto record = Record("cargo", "c", 1.0f, -2.0f);
    record.translation.force = {2.0f};
    record.translation.directionZ = 90.0f;
    Place(mover, record);
    // A few steps first, so that the distance is measured from a mover already under way and a
    // delay at the start does not count.
    Run(0.04f);
    const engine::Vec2 start = PositionOf(mover);
    Run(1.5f);
    EXPECT_NEAR(PositionOf(mover).x, 1.0f, 1e-3f);
    // A heading of 90 degrees points along +y, so x stays at 1 while y gains 2 × 1.5 = 3.
    EXPECT_NEAR(PositionOf(mover).y - start.y, 3.0f, 0.05f);  // 2 units/s upwards
    Run(1.0f);
    // 2 × (1.5 + 1.0) = 5 in all: the speed holds and the mover does not stop after some distance.
    EXPECT_NEAR(PositionOf(mover).y - start.y, 5.0f, 0.05f);
}

TEST_F(TranslatableObjectTest, APathMoverCyclesThroughItsDestinations) {
    TranslatableObject* mover = MakeMover();
    auto record = Record("cargo", "c", -2.0f, -2.0f);
    record.translation.force = {0.5f};
    record.translation.loop = false;  // the path cycles all the same
    // The legs are 4, 4 and about 5.7 units long, so equal times mean that the last one is
    // travelled faster.
    record.translation.destinations = {At(2.0f, -2.0f), At(2.0f, 2.0f), At(-2.0f, -2.0f)};
    Place(mover, record);

    // Each leg takes about 1 / force = 2 s, however long it is; at the end of the last one
    // the mover heads for the first destination again.
    std::vector<int> steps;
    std::vector<float> times;
    int last = mover->Step();
    // Four changes of step need about 4 × 2 = 8 s; 13 s leave room for a slow start.
    for (float t = 0.0f; t < 13.0f; t += STEP) {
        // One frame at a time, so each change is seen as it happens and its time is exact to about
        // one STEP.
        world.Frame(STEP);
        if (mover->Step() != last) {
            last = mover->Step();
            steps.push_back(last);
            times.push_back(t);
        }
    }
    // Stops the test here if there are too few changes, as the lines below index up to 3.
    ASSERT_GE(steps.size(), 4u);
    EXPECT_EQ(steps[0], 1);
    EXPECT_EQ(steps[1], 2);
    EXPECT_EQ(steps[2], 0);
    EXPECT_EQ(steps[3], 1);
    // Starts at 1 because a duration needs the change before it; the time of the very first leg is
    // not checked.
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_NEAR(times[i] - times[i - 1], 2.0f, 0.25f) << "leg " << i;
    }
}

TEST_F(TranslatableObjectTest, AMoverWithoutForceStaysWhereItWasPlaced) {
    // An empty force list and an explicit zero must behave alike, and Force() reads 0 for both.
    for (const std::vector<float>& force : {std::vector<float>{}, std::vector<float>{0.0f}}) {
        TranslatableObject* mover = MakeMover();
        auto record = Record("cargo", "c", 1.0f, 1.0f);
        record.translation.force = force;
        // The destination differs from the start in both coordinates, so any drift towards it
        // would show in x and in y.
        record.translation.destinations = {At(3.0f, 3.0f)};
        Place(mover, record);
        Run(1.0f);
        EXPECT_EQ(mover->Force(), 0.0f);
        EXPECT_NEAR(PositionOf(mover).x, 1.0f, 1e-4f);
        EXPECT_NEAR(PositionOf(mover).y, 1.0f, 1e-4f);
    }
}

TEST_F(TranslatableObjectTest, AnObjectFromOutsideEntersFromTheNearestEdge) {
    TranslatableObject* mover = MakeMover();
    auto record = Record("cargo", "c", 0.0f, 0.0f);
    record.translation.force = {1.0f};
    record.translation.fromOutside = true;
    Place(mover, record);

    // Heading right from the centre, it starts one unit beyond the left edge, and crosses
    // at (half width + 2) × force to the right.
    const float cornerX = camera->ViewportToWorldPoint({1.0f, 1.0f}).x;
    EXPECT_NEAR(cornerX, HALF_WIDTH, 1e-3f);
    // The destination lies one unit along the heading from the recorded place. With w as the half
    // width, the run goes from -(w + 1) to 1, a distance of w + 2, which a force of 1 covers in
    // one second.
    EXPECT_NEAR(mover->Destination().x, 1.0f, 1e-4f);
    // No step has run yet, so Place alone must have moved the object to its entry point.
    EXPECT_NEAR(PositionOf(mover).x, -(cornerX + 1.0f), 1e-3f);
    EXPECT_NEAR(PositionOf(mover).y, 0.0f, 1e-3f);
    Run(0.04f);
    const float x0 = PositionOf(mover).x;
    Run(1.0f);
    EXPECT_NEAR(PositionOf(mover).x - x0, cornerX + 2.0f, 0.1f);
    EXPECT_NEAR(PositionOf(mover).y, 0.0f, 1e-3f);
}

TEST_F(TranslatableObjectTest, AnObjectFromOutsideOnAPathEntersOnItsFirstLegsLine) {
    TranslatableObject* mover = MakeMover();
    auto record = Record("cargo", "c", 0.0f, 5.0f);
    record.translation.force = {1.0f};
    record.translation.fromOutside = true;
    record.translation.destinations = {At(0.0f, -5.0f), At(0.0f, 5.0f)};
    Place(mover, record);
    // Spawned above its first destination: it comes in from beyond the top edge.
    EXPECT_NEAR(PositionOf(mover).x, 0.0f, 1e-3f);
    // The first leg leads down from y = 5 to y = -5, so the entry point lies on the same line
    // extended backwards, above the recorded place. With a margin of one unit, 11 corresponds to a
    // top edge at y = 10.
    EXPECT_NEAR(PositionOf(mover).y, 11.0f, 1e-3f);
}

// The expected points follow from scaling the line down to the edge it crosses. For (0, 0) to (-5,
// 1) the left edge x = -3 is reached after 3/5 of the way, which gives y = 0.6; for (1, -4) the
// bottom edge y = -2 is reached halfway, at x = 0.5. A second point inside the rectangle gives no
// result.
TEST_F(TranslatableObjectTest, TheMarginLineMeetsTheEdgeOnTheSideOfItsSecondPoint) {
    struct Case {
        engine::Vec2 p1, p2;
        std::optional<engine::Vec2> expected;
    };
    // The rectangle spans (-3, -2) to (3, 2).
    const std::vector<Case> cases = {
        {{0, 0}, {5, 0}, engine::Vec2{3, 0}},       // right of it
        {{0, 0}, {-5, 1}, engine::Vec2{-3, 0.6f}},  // left of it
        {{0, 0}, {0, 4}, engine::Vec2{0, 2}},       // above
        {{0, 0}, {1, -4}, engine::Vec2{0.5f, -2}},  // below
        {{0, 0}, {6, 4}, engine::Vec2{3, 2}},       // beyond the top right corner: the top line
        {{0, 0}, {-6, -1.9f}, engine::Vec2{-3, -0.95f}},
        {{0, 0}, {1, 1}, std::nullopt},  // inside
        {{0, 0}, {3, 2}, std::nullopt},  // on the corner: inside by the inclusive tests
        {{0, 2}, {5, 2}, engine::Vec2{3, 2}},
    };
    for (const Case& c : cases) {
        const auto point = TranslatableObject::LSegRecIntersPoint(c.p1, c.p2, -3, -2, 3, 2);
        // Both sides must agree on whether there is a point before `expected` is dereferenced
        // below.
        ASSERT_EQ(point.has_value(), c.expected.has_value()) << c.p2.x << "," << c.p2.y;
        if (point) {
            EXPECT_NEAR(point->x, c.expected->x, 1e-4f) << c.p2.x << "," << c.p2.y;
            EXPECT_NEAR(point->y, c.expected->y, 1e-4f) << c.p2.x << "," << c.p2.y;
        }
    }
}

TEST_F(TranslatableObjectTest, ParallelLinesHaveNoCrossing) {
    // Both lines rise with slope 1, one unit apart.
    EXPECT_FALSE(TranslatableObject::LSegsIntersectionPoint({0, 0}, {1, 1}, {0, 1}, {1, 2}));
    // y = x meets y = 2 - x at (1, 1), which is also the end of the first segment, so an end point
    // counts as a crossing.
    const auto point = TranslatableObject::LSegsIntersectionPoint({0, 0}, {1, 1}, {0, 2}, {2, 0});
    ASSERT_TRUE(point);
    EXPECT_NEAR(point->x, 1.0f, 1e-5f);
    EXPECT_NEAR(point->y, 1.0f, 1e-5f);
}

TEST_F(TranslatableObjectTest, TheDirectionDeviatesWithinTheRangeEitherWay) {
    TranslatableObject* mover = MakeMover();
    mover->angleOffsetRange = {10.0f, 20.0f};
    auto record = Record("cargo", "c");
    record.translation.force = {1.0f};
    // SetData alone is enough here, since the test draws headings and never moves the object.
    mover->SetData(record.translation);
    bool left = false;
    bool right = false;
    // SetRadiant draws anew on each call. If both sides are equally likely, a hundred draws miss
    // one of them with a chance of 2 × 0.5^100, so the final check does not fail by bad luck.
    for (int i = 0; i < 100; ++i) {
        mover->SetRadiant();
        // Read as the deviation itself, which holds as long as the record's own heading is 0.
        const float degrees = mover->Radiant() * 180.0f / 3.1415927f;
        ASSERT_GE(std::fabs(degrees), 10.0f - 1e-3f);
        ASSERT_LE(std::fabs(degrees), 20.0f + 1e-3f);
        left = left || degrees > 0.0f;
        right = right || degrees < 0.0f;
    }
    EXPECT_TRUE(left && right);
}

TEST_F(TranslatableObjectTest, ARespawnedPathMoverResumesItsPathAndAdvancesOnce) {
    TranslatableObject* mover = MakeMover();
    auto record = Record("cargo", "c", -1.0f, 0.0f);
    record.translation.force = {1.0f};
    record.translation.destinations = {At(1.0f, 0.0f), At(-1.0f, 0.0f)};
    Place(mover, record);
    RunUntil([&] { return mover->Step() == 1; }, 3.0f);
    ASSERT_EQ(mover->Step(), 1);
    // Switching off and on twice would leave extra legs running if an earlier one survived. With
    // two destinations the step should go from 1 to 0, and a surplus leg would push it on to 1
    // again.
    mover->GetGameObject().SetActive(false);
    mover->GetGameObject().SetActive(true);
    mover->GetGameObject().SetActive(false);
    mover->GetGameObject().SetActive(true);
    // One leg later the step has advanced exactly once.
    RunUntil([&] { return mover->Step() != 1; }, 3.0f);
    EXPECT_EQ(mover->Step(), 0);
    // Shorter than the 1 s that a leg takes at force 1, so a change of step in this time could
    // only come from a leftover leg.
    Run(0.3f);
    EXPECT_EQ(mover->Step(), 0);
}

}  // namespace
