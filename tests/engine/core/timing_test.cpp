/*
 * Checks routines, delayed calls, the time scale and events, with time moving in frames of 0.1 s.
 * The fixture puts one component on an active object; tests start routines or named calls on it,
 * step the world with Run and count the results. The routines are coroutines that report through
 * references to a test's local variables, so those must exist whenever a routine runs. The event
 * test needs no world.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Routine;

// The waits in these tests fall between frames: 0.25 s is not over after two frames (0.2) but is
// after three (0.3).
constexpr float FRAME = 0.1f;

class TimingTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Scenes().RegisterScene("Test", [](engine::SceneBuild&) {});
        world.Scenes().LoadSceneNow("Test");
        object = world.Scenes().ActiveScene()->CreateGameObject("Owner");
        owner = object->AddComponent<Component>();
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            world.Frame(FRAME);
        }
    }
    engine::World world;
    GameObject* object = nullptr;
    Component* owner = nullptr;
};

// Has no end of its own and must be stopped from outside. It counts before it waits, so starting
// it already gives 1.
Routine CountFrames(int& counter) {
    for (;;) {
        ++counter;
        co_await engine::NextFrame{};
    }
}

// The flag picks the clock: real time, or game time, which stands still while the time scale is
// zero.
Routine WaitThenMark(float seconds, bool realtime, bool& done) {
    if (realtime) {
        co_await engine::SecondsRealtime{seconds};
    } else {
        co_await engine::Seconds{seconds};
    }
    done = true;
}

TEST_F(TimingTest, RoutinesStopOnDeactivationAndDoNotComeBack) {
    int counter = 0;
    owner->StartRoutine(CountFrames(counter));
    EXPECT_EQ(counter, 1);  // runs at once up to its first wait
    Run(3);
    EXPECT_EQ(counter, 4);  // at most once per frame
    object->SetActive(false);
    Run(2);
    object->SetActive(true);
    Run(2);
    EXPECT_EQ(counter, 4);
}

TEST_F(TimingTest, StopAllRoutinesEndsEveryRoutineOfTheComponent) {
    int a = 0;
    int b = 0;
    owner->StartRoutine(CountFrames(a));
    owner->StartRoutine(CountFrames(b));
    owner->StopAllRoutines();
    Run(2);
    // Each routine counted once when it was started, and the two frames after the stop add
    // nothing.
    EXPECT_EQ(a + b, 2);
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(TimingTest, AwaitingARoutineWaitsForItsEnd) {
    bool inner = false;
    bool outer = false;
    // The flags are parameters, not captures: a coroutine keeps its parameters in its own frame,
    // while captures stay in the lambda object.
    auto parent = [](bool& innerDone, bool& outerDone) -> Routine {
        co_await WaitThenMark(0.25f, false, innerDone);
        outerDone = innerDone;
    };
    owner->StartRoutine(parent(inner, outer));
    Run(2);
    EXPECT_FALSE(inner);
    Run(2);
    EXPECT_TRUE(inner);
    // Leaves the outer routine one more frame to resume after the inner one has ended.
    Run(1);
    EXPECT_TRUE(outer);
}

TEST_F(TimingTest, DelayedCallsRunWhileTheObjectIsInactive) {
    int calls = 0;
    // Unlike a routine, a delayed call survives deactivation. It comes due in the third frame and
    // does not repeat.
    owner->Invoke("Reset", 0.25f, [&] { ++calls; });
    object->SetActive(false);
    Run(2);
    EXPECT_EQ(calls, 0);
    Run(1);
    EXPECT_EQ(calls, 1);
    Run(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimingTest, RepeatingCallsRunUntilCancelledByName) {
    int calls = 0;
    owner->InvokeRepeating("Check", 0.0f, 0.2f, [&] { ++calls; });
    Run(4);  // due at 0, 0.2, 0.4 of game time
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(owner->IsInvoking("Check"));
    // Without the cancel, the next four frames would bring further calls at 0.6 and 0.8.
    owner->CancelInvoke("Check");
    Run(4);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(owner->IsInvoking("Check"));
}

TEST_F(TimingTest, TimeScaleZeroStopsGameTimeButNotRealTime) {
    struct Stepper : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto* stepper = object->AddComponent<Stepper>();
    bool gameWait = false;
    bool realWait = false;
    int delayed = 0;
    owner->StartRoutine(WaitThenMark(0.15f, false, gameWait));
    owner->StartRoutine(WaitThenMark(0.15f, true, realWait));
    owner->Invoke("Later", 0.15f, [&] { ++delayed; });
    // Set before the first frame, so game time does not move at all while five frames of real time
    // pass the 0.15 s wait.
    engine::Time::SetTimeScale(0.0f);
    Run(5);
    EXPECT_FALSE(gameWait);
    EXPECT_TRUE(realWait);
    EXPECT_EQ(delayed, 0);
    EXPECT_EQ(stepper->steps, 0);
    EXPECT_EQ(engine::Time::DeltaTime(), 0.0f);
    EXPECT_NEAR(engine::Time::UnscaledDeltaTime(), FRAME, 1e-6f);
    // Game time moves again, and two frames give 0.2 s, enough for the waits of 0.15 s.
    engine::Time::SetTimeScale(1.0f);
    Run(2);
    EXPECT_TRUE(gameWait);
    EXPECT_EQ(delayed, 1);
    EXPECT_EQ(stepper->steps, 10);  // 0.2 s of game time in steps of 0.02
}

TEST(EventTest, HandlersMayBeAddedAndRemovedWhileRaised) {
    engine::Event<int> event;
    std::vector<int> calls;
    // Declared first because the first handler captures it by reference; the real id is filled in
    // before the event is raised.
    engine::ListenerId second = 0;
    engine::ListenerId first = event.AddListener([&](int v) {
        calls.push_back(v);
        event.RemoveListener(second);                                 // not run in this raise
        event.AddListener([&](int w) { calls.push_back(w * 100); });  // runs from the next one
    });
    second = event.AddListener([&](int v) { calls.push_back(-v); });
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<int>{1}));
    // The handler added during the first raise is now the one left, so 2 arrives as 200.
    event.RemoveListener(first);
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<int>{1, 200}));
    event.Clear();
    event.Invoke(3);
    EXPECT_EQ(calls.size(), 2u);
}

}  // namespace

namespace {

Routine WaitForFlag(const bool& flag, int& resumed) {
    co_await engine::Until{[&flag] { return flag; }};
    ++resumed;
    co_await engine::Until{[&flag] { return flag; }};  // already true: no wait
    ++resumed;
}

// A component whose own routine waits on one of its fields, as game components do.
class FlagWaiter : public Component {
public:
    bool flag = false;
    int resumed = 0;
    // The routine reads the field through this, so the component must outlive its wait.
    Routine StartWaiting() {
        co_await engine::Until{[this] { return flag; }};
        ++resumed;
    }
};

}  // namespace

TEST_F(TimingTest, AComponentsRoutineWaitsUntilItsOwnFieldIsSet) {
    auto* waiter = object->AddComponent<FlagWaiter>();
    waiter->StartRoutine(waiter->StartWaiting());
    Run(2);
    EXPECT_EQ(waiter->resumed, 0);
    waiter->flag = true;
    Run(2);
    EXPECT_EQ(waiter->resumed, 1);
}

TEST_F(TimingTest, UntilWaitsForItsConditionAndResumesOnce) {
    bool flag = false;
    int resumed = 0;
    owner->StartRoutine(WaitForFlag(flag, resumed));
    Run(3);
    EXPECT_EQ(resumed, 0);
    flag = true;
    // One frame brings both increments, as the second wait does not suspend.
    Run(1);
    EXPECT_EQ(resumed, 2);
    Run(2);
    EXPECT_EQ(resumed, 2);
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(TimingTest, ARoutineStoppedWhileItWaitsUntilAConditionEndsCleanly) {
    auto* waiter = object->AddComponent<FlagWaiter>();
    waiter->StartRoutine(waiter->StartWaiting());
    Run(2);
    waiter->StopAllRoutines();  // destroyed while suspended on its wait
    // Set after the stop, so a routine left behind would resume and show up in the count.
    waiter->flag = true;
    Run(2);
    EXPECT_EQ(waiter->resumed, 0);

    // Must be false again before the restart, or the wait would pass at once and count.
    waiter->flag = false;
    waiter->StartRoutine(waiter->StartWaiting());
    Run(1);
    object->SetActive(false);  // and by deactivation
    waiter->flag = true;
    object->SetActive(true);
    Run(2);
    EXPECT_EQ(waiter->resumed, 0);
    EXPECT_EQ(world.Routines().Count(), 0u);
}
