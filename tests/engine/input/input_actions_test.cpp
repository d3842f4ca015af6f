/*
 * Sends pointer events straight into InputActions and checks which actions of the "Player" map
 * perform, and in what order. Two listeners turn each performed action into a line of the log. The
 * map starts disabled, so tests that expect entries enable it first. Pointer state is kept even
 * while it is disabled, and RunInitialChecks later reports the position that was current at
 * enabling.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input_actions.h"
#include "engine/input/input_system.h"

namespace {

using engine::InputActions;
using engine::InputValue;
using engine::PointerEvent;
using engine::PointerPhase;
using engine::Vec2;

// Records what the "Player" map's two actions perform, in order.
class InputActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::InputActionMap& player = actions.Player();
        player.FindAction(InputActions::MOUSE_POSITION)
            ->OnPerformed.AddListener([this](const InputValue& v) {
                // Coordinates are cut to whole numbers to keep the expected texts short.
                log.push_back("position " + std::to_string(static_cast<int>(v.vector.x)) + "," +
                              std::to_string(static_cast<int>(v.vector.y)));
            });
        player.FindAction(InputActions::MOUSE_LEFT)
            ->OnPerformed.AddListener(
                [this](const InputValue& v) { log.push_back(v.pressed ? "press" : "release"); });
    }
    void Send(PointerPhase phase, Vec2 at, int pointer = 0) {
        actions.OnPointerEvent({phase, at, pointer});
    }

    InputActions actions;
    std::vector<std::string> log;
};

TEST_F(InputActionsTest, APressPerformsMouseLeftThenMousePositionAndAReleaseMouseLeftFalse) {
    actions.Player().Enable();
    Send(PointerPhase::Down, {10, 20});
    Send(PointerPhase::Move, {15, 25});
    Send(PointerPhase::Up, {15, 25});
    // The press comes before its position. The release happens where the last move ended, so no
    // further position is reported.
    EXPECT_EQ(log,
              (std::vector<std::string>{"press", "position 10,20", "position 15,25", "release"}));
    EXPECT_FALSE(actions.Player().FindAction(InputActions::MOUSE_LEFT)->IsPressed());
    // The last position stays readable after the release.
    EXPECT_EQ(actions.Player().FindAction(InputActions::MOUSE_POSITION)->ReadValueVec2(),
              Vec2(15, 25));
}

TEST_F(InputActionsTest, AReleaseElsewhereReportsThePositionBeforeTheRelease) {
    actions.Player().Enable();
    Send(PointerPhase::Down, {1, 1}, 1);
    // The pointer has moved since the press, so the new position goes out first and a release
    // handler can already read it.
    Send(PointerPhase::Up, {9, 9}, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"press", "position 1,1", "position 9,9", "release"}));
}

TEST_F(InputActionsTest, ADisabledMapPerformsNothing) {
    Send(PointerPhase::Down, {10, 20});
    Send(PointerPhase::Move, {11, 20});
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(actions.IsPrimaryPressed());  // the pointer's own state is still kept
    actions.Player().Enable();
    // Disabling also drops the position report that enabling had set up, so the check that follows
    // performs nothing.
    actions.Player().Disable();
    actions.RunInitialChecks();
    Send(PointerPhase::Up, {11, 20});
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(actions.Player().IsEnabled());
}

TEST_F(InputActionsTest, MovesWithoutAPressStillReportThePosition) {
    actions.Player().Enable();
    Send(PointerPhase::Move, {3, 4});
    EXPECT_EQ(log, (std::vector<std::string>{"position 3,4"}));
}

TEST_F(InputActionsTest, OnlyTheMouseAndTheFirstFingerCount) {
    actions.Player().Enable();
    // Pointers 2 and 3 are ignored altogether: they cause neither a press nor a position.
    Send(PointerPhase::Down, {5, 5}, 2);
    Send(PointerPhase::Move, {6, 6}, 3);
    EXPECT_TRUE(log.empty());
    // A second press while the first is held is no new press, and only its own release ends it.
    Send(PointerPhase::Down, {1, 1}, 0);
    // Pointer 1 still moves the position to 2,2, but pointer 0 holds the press, so lifting pointer
    // 1 gives no release.
    Send(PointerPhase::Down, {2, 2}, 1);
    Send(PointerPhase::Up, {2, 2}, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"press", "position 1,1", "position 2,2"}));
    EXPECT_TRUE(actions.IsPrimaryPressed());
}

TEST_F(InputActionsTest, EnablingReportsTheCurrentPositionOnceAtTheNextInputPhase) {
    // Remembered although the map is disabled, which gives the later check a position to report.
    Send(PointerPhase::Move, {7, 8});
    actions.Player().Enable();
    EXPECT_TRUE(log.empty());
    actions.RunInitialChecks();
    // The second call finds nothing left to report.
    actions.RunInitialChecks();
    EXPECT_EQ(log, (std::vector<std::string>{"position 7,8"}));
}

}  // namespace
