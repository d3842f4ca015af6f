#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/vec2.h"
#include "engine/render/texture.h"

namespace engine {

/// A rectangle in pixels, origin at the top left of the output, y down.
struct PixelRect {
    float x = 0.0f;       ///< left edge, pixels
    float y = 0.0f;       ///< top edge, pixels
    float width = 0.0f;   ///< width, pixels
    float height = 0.0f;  ///< height, pixels
    /// True when every edge matches.
    bool operator==(const PixelRect&) const = default;
};

/// How to place a texture on the output.
struct TextureDraw {
    Vec2 center;                   ///< centre of the drawn quad, output pixels
    Vec2 size;                     ///< width and height of the quad, output pixels
    float rotationDegrees = 0.0f;  ///< clockwise turn on screen about the centre
    Color tint = Color::White();   ///< colour and opacity multiplied in
    bool flipX = false;            ///< mirror left-right
    bool flipY = false;            ///< mirror top-bottom
    PixelRect source{};            ///< part of the texture to draw; width 0 means all of it
    bool additive = false;         ///< add the colours instead of blending (glows)
    /// True when the two place a texture the same way.
    bool operator==(const TextureDraw&) const = default;
};

/// An RGBA8 picture read back from the output.
struct PixelImage {
    int width = 0;              ///< width in pixels
    int height = 0;             ///< height in pixels
    std::vector<uint8_t> rgba;  ///< rows top to bottom, 4 bytes a pixel
    /// The pixel at (x, y); out-of-range reads are transparent black.
    Color At(int x, int y) const;
};

/// Where the engine's renderers draw: an SDL renderer (window or software surface) or
/// nothing at all. All coordinates are output pixels.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    /// Size of the output in pixels.
    virtual int OutputWidth() const = 0;
    /// Height of the output in pixels.
    virtual int OutputHeight() const = 0;
    /// Loads a PNG or SVG file; `rasterHeight` > 0 asks an SVG to be rasterised at that height
    /// in pixels. Throws std::runtime_error naming the file when it cannot be read.
    virtual TexturePtr LoadTexture(const std::string& path, int rasterHeight = 0) = 0;
    /// Makes a texture from RGBA8 pixels (rows top to bottom).
    virtual TexturePtr CreateTexture(int width, int height, const std::vector<uint8_t>& rgba) = 0;
    /// Starts a frame filled with `color`.
    virtual void BeginFrame(Color color) = 0;
    /// Draws a texture.
    virtual void DrawTexture(const Texture& texture, const TextureDraw& draw) = 0;
    /// Fills a rectangle turned clockwise by `rotationDegrees` about its centre.
    virtual void FillRect(const PixelRect& rect, Color color, float rotationDegrees = 0.0f) = 0;
    /// Draws a line `width` pixels wide, its colour going from `from` to `to`.
    virtual void DrawLine(Vec2 a, Vec2 b, float width, Color from, Color to) = 0;
    /// Limits drawing to a rectangle (masks); an empty rect lifts the limit.
    virtual void SetClip(const PixelRect& rect) = 0;
    /// Shows the frame.
    virtual void EndFrame() = 0;
    /// Reads the last finished frame back; false when the backend draws nothing.
    virtual bool ReadPixels(PixelImage& out) = 0;
    /// True when whatever is drawn is thrown away unseen, so that the render system need not
    /// draw the frame at all (false unless a backend says so).
    virtual bool DiscardsDrawing() const { return false; }
};

}  // namespace engine
