/*
 * Checks the swing of RotableObject between listed angles and the steady spin of RotateSystem.
 * Swing builds the rotation data, MakeSwinger hands it to a pooled object and initializes it, and
 * the tests then run frames and read the object's angle and Step, the index of the angle it is
 * heading for. Disabling the component holds the swing where it is, while the spinner keeps
 * turning even with the time scale at zero.
 */
#include "game/objects/rotable_object.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/time.h"
#include "game/objects/level_object.h"
#include "game/objects/objects_fixture.h"
#include "game/objects/rotate_system.h"

namespace {

using objects_test::ObjectsTest;

class RotableObjectTest : public ObjectsTest {
protected:
    /// A pooled object swinging by `rotation` (none: no rotation record).
    RotableObject* MakeSwinger(std::optional<Quorvell::Data::RotationData> rotation) {
        engine::GameObject* object = MakePooled("swinger");
        auto* swinger = object->AddComponent<RotableObject>();
        auto* level = object->AddComponent<LevelObject>();
        auto record = Record("sentinel", "s");
        record.keepEnabled = true;
        record.rotation = rotation;
        // The swing data goes in before Initialize, while the object is still inactive, so it is
        // in place by the time the object wakes. Without a rotation record an empty optional is
        // passed.
        swinger->SetData(record.rotation);
        level->Initialize(record);
        return swinger;
    }
    static Quorvell::Data::RotationData Swing(std::vector<float> angles, float speed = 2.0f,
                                              float offset = 1.0f) {
        Quorvell::Data::RotationData rotation;
        rotation.speed = speed;
        rotation.angleOffset = offset;
        rotation.rotationAngles = std::move(angles);
        return rotation;
    }
    /// The angle the object turns to (-180..180).
    static float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }
};

TEST_F(RotableObjectTest, ARotationSwingsBetweenItsTwoAnglesForEver) {
    RotableObject* swinger = MakeSwinger(Swing({0.0f, 90.0f}));
    // Starting between the two angles makes the object travel to the angle at index 0 first, so
    // the first change of target has to be to index 1.
    swinger->GetTransform().SetRotationZ(45.0f);

    // Frames at which the target changes, and the angle the object had reached then.
    std::vector<int> targets;
    std::vector<float> reached;
    int last = swinger->Step();
    // 1500 frames of 0.02 are 30 seconds, time enough for the four changes of target asked for
    // below.
    for (int i = 0; i < 1500; ++i) {
        world.Frame(STEP);
        if (swinger->Step() != last) {
            last = swinger->Step();
            targets.push_back(last);
            // An object that stops just short of zero can read 359.5, which Signed turns into
            // -0.5, so it still counts as near 0.
            reached.push_back(Signed(swinger->GetTransform().RotationZ()));
        }
    }
    ASSERT_GE(targets.size(), 4u);
    for (size_t i = 0; i < targets.size(); ++i) {
        // Within one degree of 0, it heads for 90; within one degree of 90, back to 0.
        EXPECT_EQ(targets[i], i % 2 == 0 ? 1 : 0) << i;
        EXPECT_NEAR(reached[i], i % 2 == 0 ? 0.0f : 90.0f, 1.0f) << i;
    }
}

TEST_F(RotableObjectTest, ADisabledSweepHoldsAndResumesTowardsTheSameTarget) {
    RotableObject* swinger = MakeSwinger(Swing({0.0f, 90.0f}));
    // Waits until the object is on its way to 90, so that the angle is rising both before the
    // pause and after it. The limit of ten seconds ends the wait if the target does not change.
    RunUntil([&] { return swinger->Step() == 1; }, 10.0f);
    Run(0.3f);
    swinger->SetEnabled(false);
    const float held = swinger->GetTransform().RotationZ();
    Run(1.0f);
    EXPECT_FLOAT_EQ(swinger->GetTransform().RotationZ(), held);
    swinger->SetEnabled(true);
    EXPECT_EQ(swinger->Step(), 1);
    Run(0.3f);
    EXPECT_GT(swinger->GetTransform().RotationZ(), held);
}

TEST_F(RotableObjectTest, WithoutAnglesTheObjectDoesNotTurn) {
    // Two ways to have no angles: no rotation record, and a record whose list is empty. Both must
    // leave the component disabled.
    for (auto rotation : {std::optional<Quorvell::Data::RotationData>{},
                          std::optional<Quorvell::Data::RotationData>{Swing({})}}) {
        RotableObject* swinger = MakeSwinger(rotation);
        // Turned by hand after Initialize, so any swing towards some default angle would show as a
        // move away from 30.
        swinger->GetTransform().SetRotationZ(30.0f);
        Run(0.5f);
        EXPECT_FALSE(swinger->IsEnabled());
        EXPECT_FLOAT_EQ(swinger->GetTransform().RotationZ(), 30.0f);
    }
}

TEST_F(RotableObjectTest, ASingleAngleIsReachedAndHeld) {
    RotableObject* swinger = MakeSwinger(Swing({60.0f}, 4.0f));
    Run(5.0f);
    EXPECT_NEAR(swinger->GetTransform().RotationZ(), 60.0f, 1.0f);
    EXPECT_EQ(swinger->RotationAnglesList().size(), 1u);
}

TEST_F(RotableObjectTest, TheRotationListIsBuiltOnceAcrossRespawns) {
    RotableObject* swinger = MakeSwinger(Swing({0.0f, 90.0f}));
    Run(0.1f);
    swinger->GetGameObject().SetActive(false);
    // A second Initialize stands for a respawn from the pool. If it appended the angles again, the
    // list would hold four entries instead of two.
    swinger->Initialize();
    swinger->GetGameObject().SetActive(true);
    EXPECT_EQ(swinger->RotationAnglesList().size(), 2u);
}

TEST_F(RotableObjectTest, TheSpinnerTurnsClockwiseOnRealTimeEvenWhenPaused) {
    engine::GameObject* object = scene->CreateGameObject("spinner");
    auto* spinner = object->AddComponent<RotateSystem>();
    EXPECT_FLOAT_EQ(spinner->rotationSpeed, 100.0f);
    engine::Time::SetTimeScale(0.0f);
    for (int i = 0; i < 25; ++i) {
        world.Frame(0.02f);
    }
    // The time scale is static and shared by the whole program, so it goes back to 1 before the
    // test ends; otherwise later tests would run with game time stopped.
    engine::Time::SetTimeScale(1.0f);
    // Half a second of real time at 100 degrees a second, clockwise: -50 degrees.
    EXPECT_NEAR(object->GetTransform().EulerAngles().z, 310.0f, 2.5f);
}

}  // namespace
