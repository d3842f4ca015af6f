#pragma once

#include <string>
#include <vector>

#include "engine/render/render_backend.h"

namespace quorvell_test {

/// A render backend that draws nothing but writes down every call, so tests can check what
/// the interface asked to be drawn, where and in which colour.
class RecordingBackend : public engine::RenderBackend {
public:
    /// One draw call.
    struct Call {
        std::string kind;        ///< "texture", "rect", "line" or "clip"
        engine::Vec2 center;     ///< centre of the quad, pixels
        engine::Vec2 size;       ///< size of the quad, pixels
        float rotation = 0.0f;   ///< clockwise degrees
        engine::Color color;     ///< tint or fill colour
        engine::PixelRect rect;  ///< the rectangle of a fill or clip
        int textureWidth = 0;    ///< size of the texture drawn, pixels
        int textureHeight = 0;
    };

    RecordingBackend(int outputWidth, int outputHeight)
        : width(outputWidth), height(outputHeight) {}

    int OutputWidth() const override { return width; }
    int OutputHeight() const override { return height; }
    engine::TexturePtr LoadTexture(const std::string& path, int rasterHeight) override;
    engine::TexturePtr CreateTexture(int w, int h, const std::vector<uint8_t>& rgba) override;
    void BeginFrame(engine::Color color) override;
    void DrawTexture(const engine::Texture& texture, const engine::TextureDraw& draw) override;
    void FillRect(const engine::PixelRect& rect, engine::Color color, float rotation) override;
    void DrawLine(engine::Vec2 a, engine::Vec2 b, float lineWidth, engine::Color from,
                  engine::Color to) override;
    void SetClip(const engine::PixelRect& rect) override;
    void EndFrame() override {}
    bool ReadPixels(engine::PixelImage& out) override;

    std::vector<Call> calls;  ///< every call since the last BeginFrame
    int texturesCreated = 0;  ///< CreateTexture calls so far

private:
    int width;
    int height;
};

}  // namespace quorvell_test
