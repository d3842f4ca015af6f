/*
 * Checks how InputSystem queues pointer events and hands them out during World::Frame. Push just
 * stores an event; the next frame takes the events in order and passes each one to the listeners
 * by rising priority before it starts on the next. Scripted events reach the same listeners at a
 * set frame or time. Listeners are registered by plain pointer and live in the test body, so no
 * frame may run after they are gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input_system.h"

namespace {

using engine::InputSystem;
using engine::PointerEvent;
using engine::PointerListener;
using engine::PointerPhase;
using engine::Vec2;

// Notes "name:x" for every event it gets; can run an action on its first event.
class NoteListener : public PointerListener {
public:
    NoteListener(std::string listenerName, int listenerPriority, std::vector<std::string>& notes)
        : name(std::move(listenerName)), priority(listenerPriority), log(&notes) {}
    // A lower number is served earlier, so -10 comes before 0 and 200.
    int PointerPriority() const override { return priority; }
    void OnPointerEvent(const PointerEvent& event) override {
        log->push_back(name + ":" + std::to_string(static_cast<int>(event.position.x)));
        if (onFirst) {
            // The action is moved out and the member cleared before the call, so it runs once even
            // if it leads back here. Clearing is needed because a moved-from std::function has no
            // specified content.
            auto action = std::move(onFirst);
            onFirst = nullptr;
            action();
        }
    }
    std::function<void()> onFirst;

private:
    std::string name;
    int priority;
    std::vector<std::string>* log;
};

class InputSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The world takes ownership and returns a reference to the system, which is cast back to
        // its own type. The pointer is valid as long as the world is.
        input = &static_cast<InputSystem&>(world.AddSystem(std::make_unique<InputSystem>()));
        world.Scenes().RegisterScene("Test", [](engine::SceneBuild&) {});
        world.Scenes().LoadSceneNow("Test");
    }
    engine::World world;
    InputSystem* input = nullptr;
    std::vector<std::string> notes;
};

TEST_F(InputSystemTest, EventsWaitForTheNextFrameAndReachListenersByRisingPriority) {
    // Registered out of order on purpose, so the expected order can come from the priorities
    // alone.
    NoteListener late("late", 200, notes);
    NoteListener ui("ui", 0, notes);
    NoteListener early("early", -10, notes);
    input->AddPointerListener(&late);
    input->AddPointerListener(&ui);
    input->AddPointerListener(&early);
    input->AddPointerListener(&ui);  // twice is once
    input->Push({PointerPhase::Down, {1, 0}, 0});
    input->Push({PointerPhase::Up, {2, 0}, 0});
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(input->Pending(), 2u);
    world.Frame(0.02f);
    // Both events arrive in one frame, yet all three listeners see the first before any sees the
    // second.
    EXPECT_EQ(notes,
              (std::vector<std::string>{"early:1", "ui:1", "late:1", "early:2", "ui:2", "late:2"}));
    EXPECT_EQ(input->Pending(), 0u);
}

TEST_F(InputSystemTest, TheInputActionsSeeEveryEventAfterTheInterface) {
    input->Actions().Player().Enable();
    std::vector<std::string> order;
    NoteListener ui("ui", 0, order);
    input->AddPointerListener(&ui);
    input->Actions()
        .Player()
        .FindAction("MouseLeft")
        ->OnPerformed.AddListener([&](const engine::InputValue& v) {
            order.push_back(v.pressed ? "pressed" : "released");
        });
    input->Push({PointerPhase::Down, {4, 0}, 1});
    world.Frame(0.02f);
    // The listener at priority 0 is told before the action performs.
    EXPECT_EQ(order, (std::vector<std::string>{"ui:4", "pressed"}));
    EXPECT_TRUE(input->IsPrimaryPressed());
    EXPECT_EQ(input->PrimaryPosition(), Vec2(4, 0));
}

TEST_F(InputSystemTest, ListenersChangedDuringDeliveryTakeEffectAtOnce) {
    NoteListener first("first", 0, notes);
    NoteListener removed("removed", 1, notes);
    NoteListener added("added", 2, notes);
    input->AddPointerListener(&first);
    input->AddPointerListener(&removed);
    // Runs in the middle of delivering the first event. The removed listener misses even that
    // event, while the added one starts with the second.
    first.onFirst = [&] {
        input->RemovePointerListener(&removed);
        input->AddPointerListener(&added);
        input->Push({PointerPhase::Move, {9, 0}, 0});  // waits for the next frame
    };
    input->Push({PointerPhase::Move, {1, 0}, 0});
    input->Push({PointerPhase::Move, {2, 0}, 0});
    world.Frame(0.02f);
    EXPECT_EQ(notes, (std::vector<std::string>{"first:1", "first:2", "added:2"}));
    notes.clear();
    // Delivers the event that was pushed from inside the first delivery.
    world.Frame(0.02f);
    EXPECT_EQ(notes, (std::vector<std::string>{"first:9", "added:9"}));
}

TEST_F(InputSystemTest, ScriptedEventsArriveAtTheirFrameOrTime) {
    NoteListener probe("f", 0, notes);
    input->AddPointerListener(&probe);
    input->Script().AtFrame(3, {PointerPhase::Down, {30, 0}, 0});
    input->Script().AtTime(0.1,
                           {PointerPhase::Up, {100, 0}, 0});  // 0.1 s = the 5th frame of 0.02 s
    // Added after the timed event but due earlier. It shares frame 3 with the press and follows
    // it, in the order the two were added.
    input->Script().AtFrame(3, {PointerPhase::Move, {31, 0}, 0});
    std::vector<std::string> perFrame;
    for (int frame = 1; frame <= 6; ++frame) {
        // Emptied before each frame, so each joined text holds the notes of one frame.
        notes.clear();
        world.Frame(0.02f);
        std::string joined;
        for (const auto& n : notes) {
            joined += n + " ";
        }
        perFrame.push_back(joined);
    }
    EXPECT_EQ(perFrame, (std::vector<std::string>{"", "", "f:30 f:31 ", "", "f:100 ", ""}));
    EXPECT_TRUE(input->Script().IsFinished());
}

TEST_F(InputSystemTest, AScriptedDragPressesMovesEvenlyAndReleases) {
    NoteListener probe("f", 0, notes);
    input->AddPointerListener(&probe);
    input->Script().DragAtFrames({0, 0}, {40, 0}, 2, 4);
    // One press, four moves and one release. The moves split the 40 units into steps of 10, and
    // the release repeats the end point, which is why 40 appears twice.
    EXPECT_EQ(input->Script().Remaining(), 6u);
    for (int i = 0; i < 8; ++i) {
        world.Frame(0.02f);
    }
    EXPECT_EQ(notes, (std::vector<std::string>{"f:0", "f:10", "f:20", "f:30", "f:40", "f:40"}));
    EXPECT_FALSE(input->IsPrimaryPressed());
}

}  // namespace
