/*
 * Runs the whole Application in three setups: headless with offscreen drawing, headless with the
 * null backend, and with a window on SDL's dummy driver. The tests push input or load a small
 * scene, step frames by hand or through Run, and then look at the clock, the callbacks or the
 * saved pixels. Each test builds its own Application, and the first one also checks that Current()
 * is cleared once it is destroyed.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>

#include <filesystem>
#include <string>

#include "engine/app/application.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics_system.h"
#include "engine/render/camera.h"
#include "engine/render/image_header.h"
#include "engine/render/sdl/sdl_image_decoder.h"
#include "engine/render/sprite_renderer.h"
#include "services/settings/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::Application;
using engine::ApplicationOptions;
using engine::Color;

constexpr Color SKY{0.04f, 0.08f, 0.20f, 1.0f};

// Pass false when no pixels are needed: the frames are then run by the null backend, which has
// nothing to save. The small portrait size is what the screenshot test expects back.
ApplicationOptions Headless(bool offscreen = true) {
    ApplicationOptions options;
    options.headless = true;
    options.offscreen = offscreen;
    options.width = 270;
    options.height = 480;
    return options;
}

// The game's start scene in small: a camera over the sky and the ship in the middle.
void BuildStart(Application& app) {
    // The content root has to be set before the scene is built, because the builder loads the
    // ship's sprite from it. The builder keeps a reference to `app`, so it must not run after the
    // application is gone.
    app.Render().Sprites().SetContentRoot(QUORVELL_CONTENT_DIR);
    app.GetWorld().Scenes().RegisterScene("Start", [&app](engine::SceneBuild& build) {
        engine::Scene& scene = build.GetScene();
        scene.CreateGameObject("Main Camera")
            ->AddComponent<engine::Camera>()
            ->SetBackgroundColor(SKY);
        auto* ship = scene.CreateGameObject("Ship")->AddComponent<engine::SpriteRenderer>();
        ship->SetSprite(app.Render().Sprites().Load("sprites/ship.svg", 20.0f));
    });
    app.GetWorld().Scenes().LoadSceneNow("Start");
}

TEST(ApplicationTest, HeadlessRunsWriteTheLastFrameAsAPng) {
    engine::Debug::SetEcho(false);
    const testing_support::TempFolder temp;
    const fs::path& folder = temp.Path();
    std::string png = (folder / "out.png").string();
    // Makes sure that a file found later was written by this run.
    fs::remove(png);
    {
        // The inner block destroys the application before Current() is checked for null below.
        Application app(Headless());
        EXPECT_EQ(Application::Current(), &app);
        EXPECT_TRUE(app.IsHeadless());
        BuildStart(app);
        EXPECT_FALSE(app.SaveScreenshot(png));  // nothing drawn yet
        app.RunFrames(60);
        EXPECT_EQ(app.GetWorld().Clock().frameCount, 60);
        // Sixty frames are expected to add up to one second of game time, a step of 1/60 s each,
        // however quickly they really ran.
        EXPECT_NEAR(app.GetWorld().Clock().time, 1.0, 1e-3);
        ASSERT_TRUE(app.SaveScreenshot(png));
    }
    EXPECT_EQ(Application::Current(), nullptr);
    int w = 0;
    int h = 0;
    ASSERT_TRUE(engine::ImageHeader::ReadSize(png, w, h));
    EXPECT_EQ(w, 270);
    EXPECT_EQ(h, 480);
    engine::PixelImage image;
    std::string error;
    ASSERT_TRUE(engine::SdlImageDecoder().Decode(png, 0, image, error)) << error;
    // A pixel near the edge lies outside the ship and shows the camera's background. The tolerance
    // of 0.02 leaves room for rounding to 8 bits, where one step is about 0.004.
    Color corner = image.At(5, 5);
    EXPECT_NEAR(corner.b, SKY.b, 0.02f);
    EXPECT_NEAR(corner.r, SKY.r, 0.02f);
    Color hull = image.At(135, 250);  // the ship's body, just below the middle
    // The sum of three channels can reach 3, so more than 2.4 means a nearly white pixel. The sky
    // adds up to only 0.32 and cannot pass for the hull.
    EXPECT_GT(hull.r + hull.g + hull.b, 2.4f) << hull.ToHtml();
}

TEST(ApplicationTest, TheWorldGetsInputPhysicsAndRenderSystemsInThatOrder) {
    // No pixels are checked here, so the null backend is enough.
    Application app(Headless(false));
    engine::World& world = app.GetWorld();
    EXPECT_EQ(world.GetSystem<engine::InputSystem>(), &app.Input());
    EXPECT_EQ(world.GetSystem<engine::RenderSystem>(), &app.Render());
    EXPECT_NE(world.GetSystem<engine::PhysicsSystem>(), nullptr);
    // Pointer input pushed now reaches the actions in the next frame.
    app.Input().Actions().Player().Enable();
    bool pressed = false;
    app.Input()
        .Actions()
        .Player()
        .FindAction("MouseLeft")
        ->OnPerformed.AddListener([&](const engine::InputValue& v) { pressed = v.pressed; });
    app.Input().Push({engine::PointerPhase::Down, {10, 10}, 0});
    app.RunFrame();
    EXPECT_TRUE(pressed);
}

TEST(ApplicationTest, QuitEndsRunWithItsExitCode) {
    Application app(Headless(false));
    app.GetWorld().Scenes().RegisterScene("Quit", [&app](engine::SceneBuild& build) {
        // A component that quits in its third update.
        struct Quitter : engine::Component {
            explicit Quitter(Application& a) : application(&a) {}
            void Update() override {
                // The first two updates pass without effect, so the test also shows that Run goes
                // on until something quits.
                if (++updates == 3) {
                    application->Quit(4);
                }
            }
            Application* application;
            int updates = 0;
        };
        build.GetScene().CreateGameObject("Quitter")->AddComponent<Quitter>(app);
    });
    app.GetWorld().Scenes().LoadSceneNow("Quit");
    EXPECT_EQ(app.Run(), 4);
    EXPECT_TRUE(app.IsQuitting());
    // The frame in which Quit was called still counts: three updates, three frames.
    EXPECT_EQ(app.GetWorld().Clock().frameCount, 3);
    app.RunFrames(5);  // a quitting application runs no more frames
    EXPECT_EQ(app.GetWorld().Clock().frameCount, 3);
}

TEST(ApplicationTest, TheNullBackendDrawsNothingToSave) {
    engine::Debug::SetEcho(false);
    Application app(Headless(false));
    app.RunFrames(2);
    // The null backend counts its frames as drawn, so this number alone does not prove that there
    // is an image.
    EXPECT_EQ(app.Render().FramesDrawn(), 2);
    EXPECT_FALSE(app.SaveScreenshot((fs::temp_directory_path() / "quorvell-null.png").string()));
}

// A window on SDL's dummy video driver (the tests run with it).
ApplicationOptions Windowed() {
    ApplicationOptions options;
    options.width = 270;
    options.height = 480;
    return options;
}

// SDL copies the event into its queue, so the local variable may go out of scope; the event waits
// there until a frame polls it.
void PushKey(SDL_Keycode key, bool repeat = false) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.repeat = repeat ? 1 : 0;
    SDL_PushEvent(&event);
}

TEST(ApplicationWindowTest, EscapeAndThePhonesBackKeyArePressesOfBack) {
    Application app(Windowed());
    int presses = 0;
    app.Input().OnBackPressed().AddListener([&] { ++presses; });
    // Four key events but two presses: Escape and the back key count, the repeat and the letter do
    // not. The second frame below shows that handled events are not delivered again.
    PushKey(SDLK_ESCAPE);
    PushKey(SDLK_AC_BACK);
    PushKey(SDLK_ESCAPE, true);  // a held key repeating is still one press
    PushKey(SDLK_a);
    app.RunFrame();
    EXPECT_EQ(presses, 2);
    app.RunFrame();
    EXPECT_EQ(presses, 2);
}

TEST(ApplicationWindowTest, AStillWindowRunsAtMostSixtyFramesASecondAndIsNotRedrawn) {
    Application app(Windowed());
    BuildStart(app);
    // Gets the first drawing of the scene out of the way, so that the measured frames have nothing
    // new to show.
    app.RunFrames(2);
    const auto start = std::chrono::steady_clock::now();
    app.RunFrames(10);
    const auto spent = std::chrono::steady_clock::now() - start;
    // Ten intervals of 16666 microseconds are about 166.7 ms, and 2 ms are allowed for timer
    // inaccuracy. There is no upper bound, since a busy machine may take longer.
    EXPECT_GE(spent, 10 * Application::FrameIntervalFor(0) - std::chrono::milliseconds(2));
    EXPECT_EQ(Application::FrameIntervalFor(0), std::chrono::microseconds(16666));
    // One second divided by the rate, cut to whole microseconds: 1000000 / 144 is 6944.4. A rate
    // of 0 above gives the interval of 60 frames a second.
    EXPECT_EQ(Application::FrameIntervalFor(144), std::chrono::microseconds(6944));
    EXPECT_FALSE(app.Render().LastFrameShown()) << "an unchanged frame was drawn again";
}

}  // namespace
