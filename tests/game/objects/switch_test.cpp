/*
 * Drives a fully wired switch through the fixture's physics steps and checks which objects it
 * toggles and when. Targets are placed before the switch, and a probe body is then moved onto the
 * trigger area and off again. Results are read from the counters on the targets, the enable and
 * disable counts, the bar, and the `switched` list of the fixture. The lengths passed to Run
 * matter, because touches during the pause or a running timer have no effect.
 */
#include "game/objects/switch.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/ui/slider.h"
#include "game/objects/object_events.h"
#include "game/objects/objects_fixture.h"
#include "game/objects/switchable_object.h"
#include "game/objects/timer_controller.h"

namespace {

using objects_test::ObjectsTest;

/// A level object that counts how often a switch toggled it.
class Toggled : public LevelObject {
public:
    void Switch() override { ++toggles; }
    int toggles = 0;
};

class SwitchTest : public ObjectsTest {
protected:
    // Ids need not be unique: the first test makes two targets called "door" and expects one touch
    // to reach both.
    Toggled* MakeTarget(const std::string& id) {
        auto* target = MakePooled(id)->AddComponent<Toggled>();
        auto record = Record("gate", id);
        record.keepEnabled = true;
        target->Initialize(record);
        return target;
    }

    /// A pooled switch at (0, 0) aiming at `target`, with a trigger area of radius 0.5.
    Switch* MakeSwitch(const std::string& target, float timer = 0.0f, bool disabled = true) {
        engine::GameObject* object = MakePooled("switch");
        object->AddComponent<engine::CircleCollider2D>(0.5f)->SetIsTrigger(true);
        auto* flip = object->AddComponent<Switch>();
        auto* switchable = object->AddComponent<SwitchableObject>();
        // The two components point at each other, and both links are in place before Initialize
        // runs below.
        flip->switchable = switchable;
        switchable->switchComponent = flip;
        engine::GameObject* bar = scene->CreateGameObject("bar", object);
        // Starts hidden, so the timed test can take an active bar as proof that the timer has
        // started.
        bar->SetActive(false);
        slider = bar->AddComponent<engine::Slider>();
        switchable->timerController = object->AddComponent<TimerController>();
        switchable->timerController->sliderTimer = slider;
        // The counters and `slider` belong to the fixture, so a second switch in the same test
        // would add to the same counts and replace the bar pointer.
        flip->OnSwitchEnable.AddListener([this] { ++enables; });
        flip->OnSwitchDisable.AddListener([this] { ++disables; });

        auto record = Record("switch", "switch-1");
        record.keepEnabled = true;
        record.timer = timer;
        record.disabled = disabled;
        record.switchData = Quorvell::Data::SwitchData{target};
        // The target id goes in before Initialize, so it is already there when a switch placed
        // enabled toggles its targets at the start.
        switchable->SetData(record.switchData);
        flip->Initialize(record);
        return flip;
    }

    /// A body that touches the switch each time it is put on it.
    engine::GameObject* MakeProbe() {
        engine::GameObject* probe = scene->CreateGameObject("probe");
        // Five units away, well beyond the 0.5 + 0.2 = 0.7 at which the two circles meet.
        probe->GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
        probe->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
        probe->AddComponent<engine::CircleCollider2D>(0.2f);
        return probe;
    }
    /// Puts the probe on the switch for a few steps, then away again.
    void Touch(engine::GameObject* probe) {
        probe->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
        Run(0.06f);
        // Leaving again lets the next Touch enter the area anew. A whole Touch takes about 0.12 s,
        // which the timings in the tests count on.
        probe->GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
        Run(0.06f);
    }

    engine::Slider* slider = nullptr;
    int enables = 0;
    int disables = 0;
};

TEST_F(SwitchTest, ATouchTogglesEveryObjectWithTheTargetIdOncePerPause) {
    Toggled* doorA = MakeTarget("door");
    Toggled* doorB = MakeTarget("door");
    Toggled* other = MakeTarget("lamp");
    Switch* flip = MakeSwitch("door");
    engine::GameObject* probe = MakeProbe();
    Run(0.1f);
    EXPECT_EQ(doorA->toggles, 0);  // placed disabled: nothing at the start

    Touch(probe);
    EXPECT_EQ(doorA->toggles, 1);
    EXPECT_EQ(doorB->toggles, 1);
    EXPECT_EQ(other->toggles, 0);
    EXPECT_TRUE(flip->IsEnabled());
    EXPECT_EQ(enables, 1);
    ASSERT_EQ(switched.size(), 1u);
    EXPECT_EQ(switched[0], std::make_pair(std::string("switch-1"), std::string("door")));

    Touch(probe);  // within the second after the toggle: ignored
    EXPECT_EQ(doorA->toggles, 1);
    // Two touches of 0.12 s and this second put the third touch about 1.24 s after the toggle,
    // past the pause.
    Run(1.0f);
    Touch(probe);
    EXPECT_EQ(doorA->toggles, 2);
    EXPECT_FALSE(flip->IsEnabled());
    EXPECT_EQ(disables, 1);
}

TEST_F(SwitchTest, ATimedSwitchFlipsBackAfterItsTimer) {
    Toggled* door = MakeTarget("door");
    MakeSwitch("door", 3.0f);
    engine::GameObject* probe = MakeProbe();
    Run(0.1f);

    Touch(probe);
    EXPECT_EQ(door->toggles, 1);
    EXPECT_TRUE(slider->GetGameObject().ActiveSelf());
    Run(1.5f);
    Touch(probe);  // the bar is running: ignored
    EXPECT_EQ(door->toggles, 1);
    // About 0.12 + 1.5 + 0.12 = 1.74 s of 3 s have passed, a share of 0.58. The bar therefore
    // fills up; an emptying one would stand at 0.42 and fail here.
    EXPECT_GT(slider->Value(), 0.5f * slider->MaxValue());
    // Brings the total to about 3.14 s, just past the timer, with no further touch.
    Run(1.4f);  // 3 s after the touch
    EXPECT_EQ(door->toggles, 2);
    EXPECT_FALSE(slider->GetGameObject().ActiveSelf());
    // The flip back is reported as well as the touch.
    EXPECT_EQ(switched.size(), 2u);
}

TEST_F(SwitchTest, ASwitchPlacedEnabledTogglesItsTargetsAtTheStart) {
    Toggled* door = MakeTarget("door");
    // There is no probe in this test, so the one toggle can only come from the start itself.
    Switch* flip = MakeSwitch("door", 0.0f, false);
    Run(0.1f);
    EXPECT_EQ(door->toggles, 1);
    EXPECT_TRUE(flip->IsEnabled());
}

TEST_F(SwitchTest, ASwitchWithoutAMatchingTargetOnlyFlipsItself) {
    Toggled* door = MakeTarget("door");
    Switch* flip = MakeSwitch("nowhere");
    engine::GameObject* probe = MakeProbe();
    Run(0.1f);
    Touch(probe);
    EXPECT_EQ(door->toggles, 0);
    EXPECT_TRUE(flip->IsEnabled());
    ASSERT_EQ(switched.size(), 1u);
    // The event carries the id the switch aims at, even though no object answers to it.
    EXPECT_EQ(switched[0].second, "nowhere");
}

}  // namespace
