/*
 * Builds the engine's world around one of three outputs (a window, an offscreen renderer or a null
 * backend) and drives it frame by frame. The constructor picks the render backend first, then adds
 * the systems to the world, which owns them; the input and render pointers kept here are borrowed
 * from it. Run and RunFrames repeat RunFrame until the quitting flag is set, by Quit or by the
 * window closing. A file-level pointer names the current application, and each instance puts back
 * the one before it when it ends, so nested instances must end in reverse order.
 */
#include "engine/app/application.h"

#include <algorithm>
#include <thread>

#include "engine/app/sdl/sdl_window.h"
#include "engine/app/url_opener.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null/null_audio_backend.h"
#include "engine/audio/sdl/sdl_audio_backend.h"
#include "engine/core/debug.h"
#include "engine/physics/physics_system.h"
#include "engine/render/null/null_render_backend.h"
#include "engine/render/sdl/png_writer.h"
#include "engine/render/sdl/sdl_image_decoder.h"
#include "engine/render/sdl/sdl_render_backend.h"
#include "engine/tween/tween_system.h"

namespace engine {

namespace {
Application* currentApplication = nullptr;
// A window's frames come no faster than its display shows them, or this many a second when
// the display does not tell its rate.
constexpr int DEFAULT_FRAME_RATE = 60;
}  // namespace

// The division drops the fraction: 60 gives 16666 microseconds and 144 gives 6944. Zero or a
// negative rate counts as 60, which also keeps the division away from zero.
std::chrono::microseconds Application::FrameIntervalFor(int refreshRate) {
    const int rate = refreshRate > 0 ? refreshRate : DEFAULT_FRAME_RATE;
    return std::chrono::microseconds(1000000 / rate);
}

// The earlier application is remembered here, before the last line of the body replaces it. If
// anything in between throws, the current pointer has not been touched.
Application::Application(ApplicationOptions startOptions)
    : options(std::move(startOptions)), previous(currentApplication) {
    options.width = std::max(options.width, 1);
    options.height = std::max(options.height, 1);
    std::unique_ptr<RenderBackend> backend;
    std::unique_ptr<ImageDecoder> decoder;
    if (!options.headless) {
        window = std::make_unique<SdlWindow>(options.title, options.width, options.height);
        auto sdl = SdlRenderBackend::CreateForWindow(window->Handle());
        vsync = sdl->IsVsync();
        // Without vsync the display's rate is not asked for; the 0 selects the default rate, an
        // interval of 16666 microseconds.
        frameInterval = FrameIntervalFor(vsync ? window->RefreshRate() : 0);
        backend = std::move(sdl);
        decoder = std::make_unique<SdlImageDecoder>();
    } else if (options.offscreen) {
        backend = SdlRenderBackend::CreateOffscreen(options.width, options.height);
        decoder = std::make_unique<SdlImageDecoder>();
    } else {
        // No decoder is made on this path, so the render system receives a null one along with the
        // null backend.
        backend = std::make_unique<NullRenderBackend>(options.width, options.height);
    }
    world = std::make_unique<World>();
    input = &static_cast<InputSystem&>(world->AddSystem(std::make_unique<InputSystem>()));
    PhysicsSystem::Install(*world);
    TweenSystem::Install(*world);
    // Headless runs are silent: the null mixer still keeps time, so sounds end as they would.
    std::unique_ptr<AudioBackend> audio;
    if (options.headless) {
        audio = std::make_unique<NullAudioBackend>();
    } else {
        audio = std::make_unique<SdlAudioBackend>();
    }
    AudioSystem::Install(*world, std::move(audio));
    render = &static_cast<RenderSystem&>(
        world->AddSystem(std::make_unique<RenderSystem>(std::move(backend), std::move(decoder))));
    // A still screen is not drawn again: the window keeps showing its picture.
    render->SetSkipsUnchangedFrames(window != nullptr);
    currentApplication = this;
}

Application::~Application() {
    // The world goes first because its renderer draws into the window. The current pointer is put
    // back last, so code that runs while the world ends still finds this application through
    // Current.
    world.reset();
    window.reset();
    currentApplication = previous;
}

Application* Application::Current() {
    return currentApplication;
}

void Application::RunFrame() {
    if (!window) {
        // The clock is read here only to report the frame's cost; the world receives the fixed
        // frame time however long the work takes, and nothing sleeps, so headless runs go as fast
        // as they can.
        const auto begin = std::chrono::steady_clock::now();
        world->Frame(options.headlessFrameTime);
        lastFrameWork = std::chrono::steady_clock::now() - begin;
        return;
    }
    auto now = std::chrono::steady_clock::now();
    // The first frame has no earlier one to measure from, and lastFrame still holds its default
    // value, so the fixed frame time stands in for the difference.
    float seconds =
        started ? std::chrono::duration<float>(now - lastFrame).count() : options.headlessFrameTime;
    started = true;
    lastFrame = now;
    // Passing the present exit code keeps one that an earlier Quit gave. The rest of this frame
    // still runs; the loops look at the flag only before starting the next.
    if (!window->PumpEvents(*input)) {
        Quit(exitCode);
    }
    // Unchanged frames are skipped in a window, so a redraw request has to invalidate the renderer
    // before the world's frame, or a still screen would not be drawn again.
    if (window->TakeRedrawRequest()) {
        render->Invalidate();
    }
    world->Frame(seconds);
    // Vsync holds the frames to the display's rate when the driver honours it; a frame that
    // came back sooner (or any frame without vsync) waits for the rest of its interval.
    auto spent = std::chrono::steady_clock::now() - now;
    // Stored before the sleep, so the waiting is not counted as work. With an interval of 16666
    // microseconds, a frame that took 5000 sleeps for the other 11666.
    lastFrameWork = spent;
    if (spent < frameInterval) {
        std::this_thread::sleep_for(frameInterval - spent);
    }
}

void Application::RunFrames(int count) {
    for (int i = 0; i < count && !quitting; ++i) {
        RunFrame();
    }
}

int Application::Run() {
    while (!quitting) {
        RunFrame();
    }
    return exitCode;
}

// Only records the request, so it can be called from inside a frame. When it is called more than
// once, the last code wins.
void Application::Quit(int code) {
    quitting = true;
    exitCode = code;
}

// The steps run in order and each failure logs its own reason: a frame must have been drawn, the
// backend must be able to give its pixels back, and the file must be written.
bool Application::SaveScreenshot(const std::string& pngPath) {
    if (render->FramesDrawn() == 0) {
        Debug::LogError("no screenshot written to " + pngPath + ": no frame has been drawn yet");
        return false;
    }
    PixelImage image;
    if (!render->Backend().ReadPixels(image)) {
        Debug::LogError("no screenshot written to " + pngPath +
                        ": this output draws nothing (run headless with the offscreen backend)");
        return false;
    }
    std::string error;
    if (!PngWriter::Write(image, pngPath, error)) {
        Debug::LogError(error);
        return false;
    }
    return true;
}

bool Application::OpenUrl(const std::string& url) {
    return UrlOpener::Open(url);
}

}  // namespace engine
