#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/render_backend.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class SdlTexture;

/// Draws through an SDL renderer: a window's accelerated renderer (with vsync), or SDL's
/// software renderer on a surface in memory (offscreen: no display needed, works with
/// SDL_VIDEODRIVER=dummy). A window's frames are drawn on a texture first, so the last frame
/// can always be read back.
class SdlRenderBackend : public RenderBackend {
public:
    /// An offscreen output of `width` x `height` pixels. Throws std::runtime_error with SDL's
    /// reason when it cannot be made.
    static std::unique_ptr<SdlRenderBackend> CreateOffscreen(int width, int height);
    /// Draws into `window` (not owned; it must outlive the backend): accelerated with vsync
    /// when `vsync`, else or failing that SDL's software renderer. Throws std::runtime_error
    /// with SDL's reason when no renderer can be made.
    static std::unique_ptr<SdlRenderBackend> CreateForWindow(SDL_Window* window, bool vsync = true);
    /// Frees the renderer (and with it every texture it made) and the offscreen surface.
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    /// Output width in pixels (high-DPI windows have more pixels than points).
    int OutputWidth() const override;
    /// Output height in pixels.
    int OutputHeight() const override;
    /// Loads through SDL_image; throws std::runtime_error naming the file.
    TexturePtr LoadTexture(const std::string& path, int rasterHeight = 0) override;
    /// A static RGBA8 texture; throws std::invalid_argument when `rgba` is too short.
    TexturePtr CreateTexture(int width, int height, const std::vector<uint8_t>& rgba) override;
    /// Clears the frame (a window's frame texture, resized with the window).
    void BeginFrame(Color color) override;
    /// SDL_RenderCopyExF with the tint as colour and alpha modulation.
    void DrawTexture(const Texture& texture, const TextureDraw& draw) override;
    /// Two triangles through SDL_RenderGeometry.
    void FillRect(const PixelRect& rect, Color color, float rotationDegrees = 0.0f) override;
    /// A quad `width` pixels wide through SDL_RenderGeometry, colours blended along it.
    void DrawLine(Vec2 a, Vec2 b, float width, Color from, Color to) override;
    /// SDL's clip rectangle, whole pixels.
    void SetClip(const PixelRect& rect) override;
    /// Shows the frame in the window, or finishes drawing it offscreen.
    void EndFrame() override;
    /// The last frame as RGBA8, from the frame texture or the offscreen surface.
    bool ReadPixels(PixelImage& out) override;

    /// True when presenting waits for the display's refresh.
    bool IsVsync() const { return vsync; }
    /// True for the in-memory output.
    bool IsOffscreen() const { return surface != nullptr; }
    /// The SDL renderer.
    SDL_Renderer* Handle() const { return renderer; }

private:
    SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface, bool useTarget, bool vsync);
    void PrepareTarget();
    void Quad(const Vec2 corners[4], const Color colors[4]);
    // The texture `sdl` scaled to `destination`'s size for an unturned draw of `source`, once
    // it has been drawn so for a few frames running; null meanwhile or when it cannot be made.
    SDL_Texture* ScaledCopyFor(const SdlTexture& sdl, const SDL_Rect& source,
                               const SDL_Rect& destination);
    SDL_Texture* MakeScaledCopy(const SdlTexture& sdl, const SDL_Rect& source, int width,
                                int height);

    SDL_Renderer* renderer;
    SDL_Surface* surface;
    SDL_Texture* target = nullptr;
    int targetWidth = 0;
    int targetHeight = 0;
    bool useTarget;
    bool vsync;
    bool frameOpen = false;
    int64_t frame = 0;
    PixelRect clip{};  // the clip set for the frame; empty: none
    std::shared_ptr<int> alive;
};

}  // namespace engine
