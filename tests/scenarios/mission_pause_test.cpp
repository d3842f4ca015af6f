// The pause button on the real mission screen: a paused flight stands still, fuel included,
// and carries on where it was once resumed.
#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "game/mission/fuel_controller.h"
#include "game/mission/pause_manager.h"
#include "game/mission/spaceship.h"
#include "mission_scenario.h"

namespace {

// The middle of an element of the mission screen, output pixels.
engine::Vec2 CentreOf(MissionRunner& runner, const std::string& path) {
    // A missing element marks the test as failed but does not end it: the caller goes on with a
    // default point, and `path` in the message tells which lookup failed.
    const std::optional<engine::Vec2> centre = runner.ElementCentre(path);
    EXPECT_TRUE(centre.has_value()) << path;
    return centre.value_or(engine::Vec2{});
}

// Flies a drawn route, pauses by tapping the real button, and compares ship, fuel, sound and time
// scale before, during and after the pause. The readings taken while paused serve twice: nothing
// may differ from them until resume, and both must have moved on half a second after it.
TEST(MissionPauseTest, PauseStopsTheFlightAndResumeCarriesOn) {
    MissionSetup setup = scenario::Setup(scenario::Level());
    setup.routes = {scenario::RouteToPlanet()};
    MissionRunner runner(std::move(setup));
    ASSERT_TRUE(runner.StepUntil([&] { return runner.Ship()->IsMoving; }, 15.0));
    // Lets the flight get under way first, so that the pause interrupts a moving ship with its
    // engine sounding.
    runner.StepSeconds(0.5);
    engine::AudioSource* engineSound = runner.Ship()->audioSource;
    ASSERT_NE(engineSound, nullptr);
    EXPECT_TRUE(engineSound->IsPlaying()) << "the engine sounds in flight";

    runner.TapScreen(CentreOf(runner, "Mission Canvas/Top Bar/Pause Button"));
    // The effect of the tap is read only after a step has run; the resume tap below follows the
    // same order.
    runner.Step();
    ASSERT_TRUE(PauseManager::GamePaused);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(runner.App()
                    .GetWorld()
                    .Scenes()
                    .ActiveScene()
                    ->Find("Mission Canvas/Pause Menu")
                    ->ActiveInHierarchy());
    // Taken once the pause holds, which is why the checks after the wait can ask for exact
    // equality and not just closeness.
    const engine::Vec3 stopped = runner.Ship()->GetTransform().Position();
    const float fuel = runner.Ship()->fuelController->Fuel();
    runner.StepSeconds(2.0);
    EXPECT_EQ(runner.Ship()->GetTransform().Position().y, stopped.y);
    EXPECT_EQ(runner.Ship()->fuelController->Fuel(), fuel);
    // The flight is frozen, not ended: the ship still counts as moving although its position
    // stands still.
    EXPECT_TRUE(runner.Ship()->IsMoving);
    EXPECT_EQ(scenario::Count(runner, "landing"), 0);
    // Paused and not playing are checked separately, because a source that had simply been stopped
    // would also pass the second check.
    EXPECT_TRUE(engineSound->IsPaused()) << "the engine falls silent with the flight";
    EXPECT_FALSE(engineSound->IsPlaying());

    runner.TapScreen(CentreOf(runner, "Mission Canvas/Pause Menu/Panel/Buttons/Resume"));
    runner.Step();
    EXPECT_FALSE(PauseManager::GamePaused);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(engineSound->IsPlaying()) << "the engine goes on with the flight";
    runner.StepSeconds(0.5);
    // The route runs straight up, so any progress after resuming shows as a larger y.
    EXPECT_GT(runner.Ship()->GetTransform().Position().y, stopped.y);
    EXPECT_LT(runner.Ship()->fuelController->Fuel(), fuel);
    ASSERT_TRUE(runner.StepUntil([&] { return scenario::Count(runner, "landing") == 1; }, 10.0));
}

// Builds a fresh mission for each case, opens its pause menu and compares which buttons are
// switched on.
TEST(MissionPauseTest, TheMenuOffersTheButtonsOfTheKindOfMission) {
    struct Case {
        bool fromEditor;
        int trainingsCompleted;
        std::vector<bool> shown;  // restart, abort, skip training, quit, back to editor
    };
    // A count of -1 outside the editor offers abort, a count of 0 offers skip training in its
    // place, and a mission from the editor offers only the way back besides resume.
    const Case cases[] = {
        {false, -1, {true, true, false, true, false}},
        {false, 0, {true, false, true, true, false}},
        {true, -1, {false, false, false, false, true}},
    };
    for (const Case& c : cases) {
        MissionSetup setup = scenario::Setup(scenario::Level());
        setup.fromEditor = c.fromEditor;
        setup.trainingsCompleted = c.trainingsCompleted;
        MissionRunner runner(std::move(setup));
        runner.Step();
        runner.TapScreen(CentreOf(runner, "Mission Canvas/Top Bar/Pause Button"));
        runner.Step();
        engine::GameObject* buttons = runner.App().GetWorld().Scenes().ActiveScene()->Find(
            "Mission Canvas/Pause Menu/Panel/Buttons");
        ASSERT_NE(buttons, nullptr);
        // Resume plus the five buttons of `shown`; the fixed count also keeps the indexing below
        // within the list.
        ASSERT_EQ(buttons->Children().size(), 6u);
        EXPECT_TRUE(buttons->Children()[0]->ActiveSelf()) << "resume is always there";
        // Child 0 is resume, so `shown[i]` belongs to child i + 1: `shown[2]`, skip training, is
        // compared with child 3. A new or reordered button in the menu means changing the table as
        // well.
        for (size_t i = 0; i < c.shown.size(); ++i) {
            EXPECT_EQ(buttons->Children()[i + 1]->ActiveSelf(), c.shown[i])
                << buttons->Children()[i + 1]->GetName() << " editor " << c.fromEditor
                << " trainings " << c.trainingsCompleted;
        }
    }
}

}  // namespace
