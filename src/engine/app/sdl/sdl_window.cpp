#include "engine/app/sdl/sdl_window.h"

#include <SDL.h>

#include <stdexcept>

#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text_input_source.h"

namespace engine {

SdlWindow::SdlWindow(const std::string& title, int width, int height) {
    // Touches arrive as touches only: no mouse events made up from them, nor the reverse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Where the window draws with SDL's software renderer (no graphics card), its picture is
    // shown straight from the window's own memory: otherwise SDL shows it through an OpenGL
    // texture, which loads a whole GL driver (about 90 MB with Mesa) and uploads every frame.
    // A hardware renderer draws without the window's memory, so this changes nothing there;
    // SDL_FRAMEBUFFER_ACCELERATION in the environment still decides where it is set.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError() +
                                 " (without a display, run with --headless)");
    }
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                              height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot open a window: " + reason +
                                 " (without a display, run with --headless)");
    }
}

SdlWindow::~SdlWindow() {
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int SdlWindow::Width() const {
    int w = 0;
    SDL_GetWindowSize(window, &w, nullptr);
    return w;
}

int SdlWindow::Height() const {
    int h = 0;
    SDL_GetWindowSize(window, nullptr, &h);
    return h;
}

void SdlWindow::OutputSize(int& width, int& height) const {
    SDL_Renderer* renderer = SDL_GetRenderer(window);
    if (!renderer || SDL_GetRendererOutputSize(renderer, &width, &height) != 0) {
        SDL_GetWindowSize(window, &width, &height);
    }
}

bool SdlWindow::PumpEvents(InputSystem& input) {
    bool open = true;
    int w = Width();
    int h = Height();
    int outputWidth = 0;
    int outputHeight = 0;
    OutputSize(outputWidth, outputHeight);
    // Typing goes to the focused text field; SDL's text input is on only while one wants it.
    TextInputSource* typing = nullptr;
    if (World* world = World::Current()) {
        typing = &EventSystem::Of(*world).TextInput();
        if (typing->IsTextWanted() != (SDL_IsTextInputActive() == SDL_TRUE)) {
            if (typing->IsTextWanted()) {
                SDL_StartTextInput();
            } else {
                SDL_StopTextInput();
            }
        }
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        PointerEvent pointer;
        if (translator.Translate(event, w, h, outputWidth, outputHeight, pointer)) {
            input.Push(pointer);
        } else if (event.type == SDL_TEXTINPUT && typing) {
            typing->PushText(event.text.text);
        } else if (event.type == SDL_KEYDOWN) {
            SDL_Keycode key = event.key.keysym.sym;
            if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
                if (event.key.repeat == 0) {
                    input.PushBack();
                }
            } else if (key == SDLK_BACKSPACE && typing) {
                typing->PushBackspace();
            } else if ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && typing) {
                typing->PushEnter();
            }
        } else if (event.type == SDL_QUIT || event.type == SDL_APP_TERMINATING ||
                   (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
            open = false;
        } else if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                w = Width();
                h = Height();
                OutputSize(outputWidth, outputHeight);
            }
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_RESTORED ||
                event.window.event == SDL_WINDOWEVENT_SHOWN) {
                redrawRequested = true;
            }
        } else if (event.type == SDL_RENDER_TARGETS_RESET ||
                   event.type == SDL_RENDER_DEVICE_RESET) {
            redrawRequested = true;
        }
    }
    return open;
}

bool SdlWindow::TakeRedrawRequest() {
    const bool requested = redrawRequested;
    redrawRequested = false;
    return requested;
}

int SdlWindow::RefreshRate() const {
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(window, &mode) != 0) {
        return 0;
    }
    return mode.refresh_rate;
}

}  // namespace engine
