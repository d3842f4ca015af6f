// Headless missions have their sounds: the mission scene holds the audio manager, so a landing
// plays its effect on the silent audio device instead of warning that nothing plays it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null/null_audio_backend.h"
#include "engine/core/debug.h"
#include "engine/core/world.h"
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

}  // namespace
