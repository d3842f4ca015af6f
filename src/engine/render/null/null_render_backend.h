#pragma once

#include <string>
#include <vector>

#include "engine/render/render_backend.h"

namespace engine {

/// A backend that draws nothing, for headless runs that need no pictures: textures only know
/// their size (read from the PNG or SVG header), frames are counted, nothing can be read back.
/// Unless told to count draws, it lets the render system skip drawing altogether.
class NullRenderBackend : public RenderBackend {
public:
    /// An output of `width` x `height` pixels.
    NullRenderBackend(int width = 540, int height = 960);

    /// Output width in pixels.
    int OutputWidth() const override { return width; }
    /// Output height in pixels.
    int OutputHeight() const override { return height; }
    /// Changes the output size, pixels.
    void Resize(int newWidth, int newHeight);
    /// A texture of the file's declared size (scaled to `rasterHeight` for an SVG when > 0);
    /// throws std::runtime_error naming the file when its size cannot be read.
    TexturePtr LoadTexture(const std::string& path, int rasterHeight = 0) override;
    /// A texture of that size; the pixels are dropped.
    TexturePtr CreateTexture(int width, int height, const std::vector<uint8_t>& rgba) override;
    /// Starts counting the frame's draw calls.
    void BeginFrame(Color color) override;
    /// Counts a draw call.
    void DrawTexture(const Texture& texture, const TextureDraw& draw) override;
    /// Counts a draw call.
    void FillRect(const PixelRect& rect, Color color, float rotationDegrees = 0.0f) override;
    /// Counts a draw call.
    void DrawLine(Vec2 a, Vec2 b, float lineWidth, Color from, Color to) override;
    /// Does nothing.
    void SetClip(const PixelRect& rect) override;
    /// Counts the frame.
    void EndFrame() override;
    /// Always false: nothing is drawn.
    bool ReadPixels(PixelImage& out) override;
    /// True (the default) unless draws are counted: the render system then skips its drawing.
    bool DiscardsDrawing() const override { return discards; }
    /// Has the render system draw every frame on this backend (false), so that its draw calls
    /// are counted, or skip the drawing (true).
    void SetDiscardsDrawing(bool value) { discards = value; }

    /// Frames ended so far.
    int FramesEnded() const { return frames; }
    /// Draw calls (textures, rectangles, lines) since the frame began.
    int DrawCalls() const { return drawCalls; }

private:
    int width;
    int height;
    int frames = 0;
    int drawCalls = 0;
    bool discards = true;
};

}  // namespace engine
