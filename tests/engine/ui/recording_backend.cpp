/*
 * Turns each draw or clip request into a Call appended to `calls`, in the order the requests
 * arrive, and produces no pixels. BeginFrame empties that list, so a test reads it after one frame
 * is drawn and before the next begins. `texturesCreated` keeps counting across frames.
 */
#include "recording_backend.h"

namespace quorvell_test {

engine::TexturePtr RecordingBackend::LoadTexture(const std::string& path, int rasterHeight) {
    (void)path;
    // No file is read: the result is a square of the asked height, so 32 gives 32 by 32, while
    // zero or a negative height falls back to 64.
    return std::make_shared<engine::Texture>(rasterHeight > 0 ? rasterHeight : 64,
                                             rasterHeight > 0 ? rasterHeight : 64);
}

engine::TexturePtr RecordingBackend::CreateTexture(int w, int h, const std::vector<uint8_t>& rgba) {
    (void)rgba;
    ++texturesCreated;
    return std::make_shared<engine::Texture>(w, h);
}

void RecordingBackend::BeginFrame(engine::Color color) {
    (void)color;
    calls.clear();
}

void RecordingBackend::DrawTexture(const engine::Texture& texture,
                                   const engine::TextureDraw& draw) {
    Call call;
    call.kind = "texture";
    call.center = draw.center;
    call.size = draw.size;
    call.rotation = draw.rotationDegrees;
    call.color = draw.tint;
    call.textureWidth = texture.Width();
    call.textureHeight = texture.Height();
    calls.push_back(call);
}

void RecordingBackend::FillRect(const engine::PixelRect& rect, engine::Color color,
                                float rotation) {
    Call call;
    call.kind = "rect";
    call.rect = rect;
    call.center = {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
    call.size = {rect.width, rect.height};
    call.rotation = rotation;
    call.color = color;
    calls.push_back(call);
}

void RecordingBackend::DrawLine(engine::Vec2 a, engine::Vec2 b, float lineWidth, engine::Color from,
                                engine::Color to) {
    (void)lineWidth;
    (void)to;
    Call call;
    call.kind = "line";
    // A line is reduced to its midpoint and starting colour; its width and end colour are dropped,
    // and `size` is left unset.
    call.center = (a + b) * 0.5f;
    call.color = from;
    calls.push_back(call);
}

void RecordingBackend::SetClip(const engine::PixelRect& rect) {
    Call call;
    call.kind = "clip";
    call.rect = rect;
    calls.push_back(call);
}

bool RecordingBackend::ReadPixels(engine::PixelImage& out) {
    (void)out;
    return false;
}

}  // namespace quorvell_test
