/*
 * Drives SceneLoader through a real World, one fixed 1/60 s frame at a time, and checks what it
 * reports. The fixture's listeners collect progress values, loaded names and error lines into
 * vectors, which the tests compare after stepping frames. "Main" is an empty starting scene, and
 * "Mission" is built in four counted steps so that a load spans several frames. The last test
 * leaves scenes alone and draws the loading screen into a RecordingBackend.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/loading_screen.h"
#include "engine/app/scene_loader.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/ui/event_system.h"
#include "recording_backend.h"

namespace {

using engine::SceneLoader;

constexpr float FRAME = 1.0f / 60.0f;

class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        // Debug outlives the fixture and this listener captures `this`, so TearDown has to remove
        // it; otherwise a later message would write into a destroyed vector.
        errorListener = engine::Debug::OnMessage().AddListener(
            [this](engine::LogLevel level, const std::string& line) {
                if (level == engine::LogLevel::Error) {
                    errors.push_back(line);
                }
            });
        world.Scenes().RegisterScene("Main", [](engine::SceneBuild&) {});
        world.Scenes().RegisterScene("Mission", [this](engine::SceneBuild& build) {
            for (int i = 0; i < 4; ++i) {
                // The step runs after this loop has moved on, so `i` is captured by value; by
                // reference, the parts would not get their own numbers. `build` is held by
                // reference and has to live until the last step has run.
                build.AddStep([this, &build, i] {
                    ++stepsRun;
                    build.GetScene().CreateGameObject("Part " + std::to_string(i));
                });
            }
        });
        world.Scenes().LoadSceneNow("Main");
        engine::GameObject* holder = world.Scenes().ActiveScene()->CreateGameObject("Loader");
        // Loading "Mission" replaces "Main", so the object holding the loader must be kept across
        // the switch, or `loader` would dangle halfway through a test.
        world.Scenes().DontDestroyOnLoad(holder);
        loader = holder->AddComponent<SceneLoader>();
        loader->OnProgress.AddListener([this](float p) { progress.push_back(p); });
        loader->OnLoaded.AddListener([this](std::string name) { loaded.push_back(name); });
        world.Frame(FRAME);
    }
    void TearDown() override {
        engine::Debug::OnMessage().RemoveListener(errorListener);
        engine::Debug::SetEcho(true);
    }

    engine::World world;
    SceneLoader* loader = nullptr;
    std::vector<float> progress;
    std::vector<std::string> loaded;
    std::vector<std::string> errors;
    engine::ListenerId errorListener = 0;
    int stepsRun = 0;
};

TEST_F(SceneLoaderTest, TheLoaderReachesTheNamedSceneReportingProgressThatOnlyRises) {
    ASSERT_TRUE(loader->LoadScene("Mission"));
    EXPECT_TRUE(loader->Screen().IsShown());
    EXPECT_TRUE(engine::EventSystem::Of(world).InputBlocked());
    int frames = 0;
    // The cap of 100 frames turns a load that never finishes into a failed check instead of a
    // hang.
    while (loader->IsLoading() && frames < 100) {
        EXPECT_EQ(world.Scenes().ActiveSceneName(), "Main");  // the old scene runs meanwhile
        world.Frame(FRAME);
        ++frames;
    }
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "Mission");
    EXPECT_EQ(stepsRun, 4);
    EXPECT_GE(frames, 5);  // built over several frames
    ASSERT_GE(progress.size(), 3u);
    // Strictly greater: reporting the same value twice fails too.
    for (size_t i = 1; i < progress.size(); ++i) {
        EXPECT_GT(progress[i], progress[i - 1]);
    }
    EXPECT_FLOAT_EQ(progress.front(), 0.0f);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Mission"}));
    EXPECT_FALSE(engine::EventSystem::Of(world).InputBlocked());

    // Thirty frames of 1/60 s step the world by half a second.
    for (int i = 0; i < 30; ++i) {  // the screen fades out on real time
        world.Frame(FRAME);
    }
    EXPECT_FALSE(loader->Screen().IsShown());
    EXPECT_TRUE(errors.empty());
}

TEST_F(SceneLoaderTest, AnUnknownSceneIsAnErrorLoggedAndNothingElse) {
    EXPECT_FALSE(loader->LoadScene("Misison"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"Misison\""), std::string::npos);
    EXPECT_FALSE(loader->IsLoading());
    EXPECT_FALSE(loader->Screen().IsShown());
    world.Frame(FRAME);
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "Main");
    EXPECT_TRUE(progress.empty());
}

TEST_F(SceneLoaderTest, ASecondLoadWhileOneIsUnderWayIsRefused) {
    ASSERT_TRUE(loader->LoadScene("Mission"));
    EXPECT_FALSE(loader->LoadScene("Main"));
    // The one error comes from the refused call; the first load goes on and is the only one
    // reported as loaded.
    EXPECT_EQ(errors.size(), 1u);
    for (int i = 0; i < 10; ++i) {
        world.Frame(FRAME);
    }
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "Mission");
    EXPECT_EQ(loaded, (std::vector<std::string>{"Mission"}));
}

TEST_F(SceneLoaderTest, TheLoadingScreenCoversTheOutputAndShowsThePercentage) {
    engine::LoadingScreen& screen = loader->Screen();
    screen.Show();
    screen.SetProgress(0.456f);
    // The percentage is cut off, not rounded: 0.456 gives 45%, where rounding would give 46%.
    EXPECT_EQ(screen.PercentText(), "45%");
    quorvell_test::RecordingBackend backend(540, 960);
    screen.DrawScreen(backend);
    ASSERT_FALSE(backend.calls.empty());
    // Calls are kept in drawing order, so the first one is what lies beneath everything else.
    const auto& background = backend.calls.front();
    EXPECT_EQ(background.kind, "rect");
    EXPECT_NEAR(background.rect.width, 540.0f, 0.5f);
    EXPECT_NEAR(background.rect.height, 960.0f, 0.5f);
    EXPECT_GE(backend.texturesCreated, 3);  // title, percentage, the rounded bar
}

}  // namespace
