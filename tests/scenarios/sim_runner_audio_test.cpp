// Headless missions have their sounds: the mission scene holds the audio manager, so a landing
// plays its effect on the silent audio device instead of warning that nothing plays it, and a
// whole mission is heard from the first button to the outcome panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null/null_audio_backend.h"
#include "engine/core/debug.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "game/mission/spaceship.h"
#include "game/presentation/audio_manager.h"
#include "mission_scenario.h"

namespace {

TEST(SimRunnerAudioTest, ALandingPlaysItsSoundWithoutWarnings) {
    std::vector<std::string> warnings;
    const engine::ListenerId listener = engine::Debug::OnMessage().AddListener(
        [&](engine::LogLevel level, const std::string& line) {
            if (level != engine::LogLevel::Info) {
                warnings.push_back(line);
            }
        });
    {
        MissionSetup setup = scenario::Setup(scenario::Level());
        setup.routes = {scenario::RouteToPlanet()};
        MissionRunner runner(std::move(setup));
        ASSERT_NE(AudioManager::Instance, nullptr) << "the mission scene holds no audio manager";
        auto* system = runner.App().GetWorld().GetSystem<engine::AudioSystem>();
        ASSERT_NE(system, nullptr);
        auto* device = dynamic_cast<engine::NullAudioBackend*>(&system->Backend());
        ASSERT_NE(device, nullptr) << "a headless run plays on the silent device";

        ASSERT_TRUE(runner.StepUntil([&] { return scenario::Count(runner, "landing") > 0; }, 15.0));
        runner.Step();
        int landVoices = 0;
        for (const auto& voice : device->Voices()) {
            landVoices += voice.clipName == "land" ? 1 : 0;
        }
        EXPECT_EQ(landVoices, 1);
    }
    engine::Debug::OnMessage().RemoveListener(listener);
    EXPECT_EQ(AudioManager::Instance, nullptr) << "the manager ends with the run";
    for (const std::string& line : warnings) {
        ADD_FAILURE() << line;
    }
}

engine::NullAudioBackend& Device(MissionRunner& runner) {
    auto* system = runner.App().GetWorld().GetSystem<engine::AudioSystem>();
    auto* device = system ? dynamic_cast<engine::NullAudioBackend*>(&system->Backend()) : nullptr;
    if (device == nullptr) {
        throw std::runtime_error("a headless run plays on the silent device");
    }
    return *device;
}

// The middle of an element of the mission screen, output pixels.
engine::Vec2 CentreOf(MissionRunner& runner, const std::string& path) {
    engine::GameObject* element = runner.App().GetWorld().Scenes().ActiveScene()->Find(path);
    if (element == nullptr) {
        throw std::runtime_error("no " + path + " on the mission screen");
    }
    const engine::PixelRect rect = element->GetComponent<engine::RectTransform>()->ScreenRect();
    return {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
}

// The plays of `heard` from `from` on.
std::vector<std::string> Since(const std::vector<std::string>& heard, size_t from) {
    return {heard.begin() + static_cast<std::ptrdiff_t>(from), heard.end()};
}

int Times(const std::vector<std::string>& heard, const std::string& name) {
    return static_cast<int>(std::count(heard.begin(), heard.end(), name));
}

TEST(SimRunnerAudioTest, AMissionIsHeardFromTheFirstButtonToTheOutcomePanel) {
    // The straight route runs into the rock; the one swinging right goes round it.
    MissionSetup setup =
        scenario::Setup(scenario::Level({scenario::Object("asteroid", "rock", 0.0f, -2.0f)}));
    setup.routes = {{{2.2f, -5.0f}, {2.2f, 1.0f}, {0.0f, 5.0f}},
                    scenario::RouteToPlanet(),
                    scenario::RouteToPlanet()};
    // The tank warns as soon as the first flight has burnt a little.
    setup.gameData.mission.spaceship.fuel.lowLevel =
        setup.gameData.mission.spaceship.fuel.total - 1;
    setup.gameData.mission.spaceship.fuel.fuelOnLanding = 0;
    MissionRunner runner(std::move(setup));
    engine::NullAudioBackend& device = Device(runner);

    // Flying: the engine hums, and a tap on pause clicks and opens the pause menu.
    ASSERT_TRUE(runner.StepUntil([&] { return runner.Ship()->IsMoving; }, 15.0));
    size_t mark = device.Played().size();
    runner.Step();
    EXPECT_EQ(Times(device.Played(), "engine"), 1) << "the engine starts with the flight";
    mark = device.Played().size();
    runner.TapScreen(CentreOf(runner, "Mission Canvas/Top Bar/Pause Button"));
    runner.Step();
    EXPECT_EQ(Since(device.Played(), mark), (std::vector<std::string>{"click", "popup-open"}));
    runner.TapScreen(CentreOf(runner, "Mission Canvas/Pause Menu/Panel/Buttons/Resume"));
    runner.Step();

    const SimReport report = runner.Run();
    ASSERT_EQ(report.outcome, "completed");
    runner.StepSeconds(1.0);
    const std::vector<std::string>& heard = device.Played();
    EXPECT_EQ(Times(heard, "fuel-low"), 1) << "the warning is heard once, as it starts";
    EXPECT_EQ(Times(heard, "land"), 1);
    EXPECT_EQ(Times(heard, "engine"), 3) << "every flight hums";
    EXPECT_EQ(Times(heard, "explosion"), 2) << "each crash is heard";
    // In the order they happened: the landing, the crashes, then the outcome panel opening.
    const auto land = std::find(heard.begin(), heard.end(), "land");
    const auto crash = std::find(land, heard.end(), "explosion");
    EXPECT_NE(crash, heard.end());
    EXPECT_NE(std::find(crash, heard.end(), "popup-open"), heard.end());
    // The engine is quiet once the ship is down.
    for (const auto& voice : device.Voices()) {
        EXPECT_NE(voice.clipName, "engine") << "the engine still hums after the mission";
    }
}

}  // namespace
