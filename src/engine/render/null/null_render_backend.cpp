/*
 * Stands in for a real output by keeping only sizes and counters. Textures are made from a width
 * and height alone, each draw raises one count that restarts with the next frame, and ended frames
 * add up over the backend's life.
 */
#include "engine/render/null/null_render_backend.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "engine/render/image_header.h"

namespace engine {

// Sizes below 1 become 1, here and in Resize, so the output never has a zero or negative side.
NullRenderBackend::NullRenderBackend(int outputWidth, int outputHeight)
    : width(std::max(outputWidth, 1)), height(std::max(outputHeight, 1)) {}

void NullRenderBackend::Resize(int newWidth, int newHeight) {
    width = std::max(newWidth, 1);
    height = std::max(newHeight, 1);
}

TexturePtr NullRenderBackend::LoadTexture(const std::string& path, int rasterHeight) {
    int w = 0;
    int h = 0;
    if (!ImageHeader::ReadSize(path, w, h)) {
        throw std::runtime_error("cannot read the image " + path +
                                 ": the file is missing or is not a PNG or an SVG with a size");
    }
    if (rasterHeight > 0 && ImageHeader::IsSvg(path)) {
        // The width follows the height's scale: a 200 x 100 SVG at raster height 50 becomes 100 x
        // 50. Very narrow pictures keep at least one pixel.
        w = std::max(1, static_cast<int>(std::lround(static_cast<double>(w) * rasterHeight / h)));
        h = rasterHeight;
    }
    return std::make_shared<Texture>(w, h);
}

TexturePtr NullRenderBackend::CreateTexture(int w, int h, const std::vector<uint8_t>&) {
    return std::make_shared<Texture>(std::max(w, 1), std::max(h, 1));
}

void NullRenderBackend::BeginFrame(Color) {
    drawCalls = 0;
}

void NullRenderBackend::DrawTexture(const Texture&, const TextureDraw&) {
    ++drawCalls;
}

void NullRenderBackend::FillRect(const PixelRect&, Color, float) {
    ++drawCalls;
}

void NullRenderBackend::DrawLine(Vec2, Vec2, float, Color, Color) {
    ++drawCalls;
}

void NullRenderBackend::SetClip(const PixelRect&) {}

void NullRenderBackend::EndFrame() {
    ++frames;
}

bool NullRenderBackend::ReadPixels(PixelImage&) {
    return false;
}

}  // namespace engine
