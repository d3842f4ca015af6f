#pragma once

#include <string>
#include <vector>

#include "engine/render/render_backend.h"

namespace engine {

/// Stands between the render system and its output for a window that should not redraw a
/// still picture: it writes down a frame's drawing, and at the frame's end hands it to the
/// output only when it differs from the frame shown last (or the output asked for a redraw).
/// Textures drawn are kept alive until the next different frame, so that comparing them by
/// identity is sound. Loading and reading back go straight to the output.
class FrameRecorder : public RenderBackend {
public:
    /// Records for `output` (not owned; it must outlive the recorder).
    explicit FrameRecorder(RenderBackend& output) : target(&output) {}

    /// The output's width in pixels.
    int OutputWidth() const override { return target->OutputWidth(); }
    /// The output's height in pixels.
    int OutputHeight() const override { return target->OutputHeight(); }
    /// Loads through the output.
    TexturePtr LoadTexture(const std::string& path, int rasterHeight = 0) override;
    /// Creates through the output.
    TexturePtr CreateTexture(int width, int height, const std::vector<uint8_t>& rgba) override;
    /// Starts writing a frame down.
    void BeginFrame(Color color) override;
    /// Writes a texture draw down.
    void DrawTexture(const Texture& texture, const TextureDraw& draw) override;
    /// Writes a fill down.
    void FillRect(const PixelRect& rect, Color color, float rotationDegrees = 0.0f) override;
    /// Writes a line down.
    void DrawLine(Vec2 a, Vec2 b, float width, Color from, Color to) override;
    /// Writes a clip change down.
    void SetClip(const PixelRect& rect) override;
    /// Draws the frame on the output and shows it, unless it is the one shown last.
    void EndFrame() override;
    /// Reads the output's last shown frame.
    bool ReadPixels(PixelImage& out) override { return target->ReadPixels(out); }
    /// As the output.
    bool DiscardsDrawing() const override { return target->DiscardsDrawing(); }

    /// Makes the next frame reach the output whatever it holds (the window was uncovered or
    /// resized and lost its picture).
    void Invalidate() { invalid = true; }
    /// True when the last ended frame reached the output.
    bool LastFrameShown() const { return lastShown; }
    /// Frames that were not drawn again because nothing had changed.
    long long FramesSkipped() const { return skipped; }

private:
    enum class Kind { Texture, Rect, Line, Clip };
    // One drawing call, with what it needs to be replayed.
    struct Command {
        Kind kind = Kind::Rect;
        TexturePtr texture;
        TextureDraw draw;
        PixelRect rect;
        Color color;
        Color to;
        Vec2 a;
        Vec2 b;
        float value = 0.0f;  // a fill's rotation or a line's width
        bool operator==(const Command&) const = default;
    };
    void Replay();

    RenderBackend* target;
    Color clearColor;
    Color shownClearColor;
    std::vector<Command> frame;
    std::vector<Command> shown;
    int shownWidth = 0;
    int shownHeight = 0;
    bool hasShown = false;
    bool invalid = false;
    bool lastShown = false;
    long long skipped = 0;
};

}  // namespace engine
