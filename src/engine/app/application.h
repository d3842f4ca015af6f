#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/render/render_system.h"

namespace engine {

class SdlWindow;

/// How the application runs.
struct ApplicationOptions {
    bool headless = false;                   ///< no window; frames take headlessFrameTime
    int width = 540;                         ///< window (or offscreen) width, pixels
    int height = 960;                        ///< window (or offscreen) height, pixels
    std::string title = "Quorvell";          ///< window title
    float headlessFrameTime = 1.0f / 60.0f;  ///< seconds per headless frame (and a window's first)
    bool offscreen = true;  ///< headless with SDL's software renderer so screenshots work;
                            ///< false = null backend that draws nothing
};

/// The running game: the world with its input, physics and render systems, in a window
/// (SDL events become pointer events, real frame times) or headless (no window, a fixed frame
/// time, an offscreen or null backend). One application runs at a time.
class Application {
public:
    /// Starts the application. Throws std::runtime_error naming what failed (no display, no
    /// renderer) and what to try.
    explicit Application(ApplicationOptions options);
    /// Ends the world, then closes the window.
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// The running application, or null.
    static Application* Current();
    /// The options it was started with.
    const ApplicationOptions& Options() const { return options; }
    /// The world.
    World& GetWorld() { return *world; }
    /// The render system.
    RenderSystem& Render() { return *render; }
    /// The input system.
    InputSystem& Input() { return *input; }
    /// True when running without a window.
    bool IsHeadless() const { return !window; }

    /// Runs one frame: in a window, its events become input and the frame takes the real time
    /// since the last; headless, the fixed frame time.
    void RunFrame();
    /// What the last frame cost before it waited for its turn: events, the world's frame and
    /// the drawing (in a window the frame then sleeps out the rest of its interval).
    std::chrono::nanoseconds LastFrameWork() const { return lastFrameWork; }
    /// Runs `count` frames, or fewer when quitting.
    void RunFrames(int count);
    /// Runs frames until Quit or the window closes; returns the exit code given to Quit.
    int Run();
    /// Asks the frame loop to stop after the current frame with `exitCode`.
    void Quit(int exitCode = 0);
    /// True once Quit was called or the window was closed.
    bool IsQuitting() const { return quitting; }
    /// Writes the last drawn frame to `pngPath` as a PNG; false (with the reason logged) when
    /// nothing was drawn or the backend draws nothing or the file cannot be written.
    bool SaveScreenshot(const std::string& pngPath);
    /// The shortest time between a window's frames at a display refresh rate in frames per
    /// second: one refresh, or a sixtieth of a second when the rate is 0 (not known, or no
    /// vsync to follow it).
    static std::chrono::microseconds FrameIntervalFor(int refreshRate);
    /// Opens an http, https or mailto link in the desktop's handler (xdg-open, one argument,
    /// no shell); anything else is refused. False when refused or the handler cannot start.
    static bool OpenUrl(const std::string& url);

private:
    ApplicationOptions options;
    std::unique_ptr<SdlWindow> window;  // outlives the world, whose renderer draws into it
    std::unique_ptr<World> world;
    RenderSystem* render = nullptr;
    InputSystem* input = nullptr;
    bool quitting = false;
    int exitCode = 0;
    bool vsync = false;
    std::chrono::microseconds frameInterval{FrameIntervalFor(0)};
    std::chrono::steady_clock::time_point lastFrame;
    std::chrono::nanoseconds lastFrameWork{0};
    bool started = false;
    Application* previous = nullptr;
};

}  // namespace engine
