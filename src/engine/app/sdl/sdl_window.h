#pragma once

#include <string>

#include "engine/app/sdl/sdl_event_translator.h"

struct SDL_Window;

namespace engine {

class InputSystem;

/// The game's window: resizable, high-DPI aware, titled; its events become pointer events
/// and a close request.
class SdlWindow {
public:
    /// Opens a window of `width` x `height` points. Throws std::runtime_error with SDL's reason
    /// (and what to try) when no window can be opened.
    SdlWindow(const std::string& title, int width, int height);
    /// Closes the window.
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// The SDL window.
    SDL_Window* Handle() const { return window; }
    /// Width in window points (may be fewer than output pixels on high-DPI screens).
    int Width() const;
    /// Height in window points.
    int Height() const;
    /// Output size in pixels of the window's renderer (the window's size without one).
    void OutputSize(int& width, int& height) const;
    /// Hands the waiting events to `input`, positions in output pixels, and Escape or the
    /// phone's back key as a back press; false once the window was asked to close.
    bool PumpEvents(InputSystem& input);
    /// True once since the window was uncovered, resized or restored and lost its picture.
    bool TakeRedrawRequest();
    /// The display's refresh rate in frames per second, or 0 when it is not known.
    int RefreshRate() const;

private:
    SDL_Window* window = nullptr;
    bool redrawRequested = false;
    SdlEventTranslator translator;
};

}  // namespace engine
