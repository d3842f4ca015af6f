/*
 * Measures a polyline and sends it to the backend one segment at a time. A plain line goes out
 * segment by segment; a beam is first cut into equal pieces measured along the whole line, so its
 * bands run on across corners instead of restarting at each point.
 */
#include "engine/render/line_strip.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

LineVertex Between(const LineVertex& a, const LineVertex& b, float t) {
    return {Vec2::Lerp(a.position, b.position, t), a.width + (b.width - a.width) * t,
            Color::Lerp(a.color, b.color, t)};
}

void DrawPiece(RenderBackend& backend, const CameraView& view, const LineVertex& a,
               const LineVertex& b, float alpha) {
    // The backend takes one width per line, so a tapering segment gets the mean of its ends, and
    // never less than one pixel.
    float width = std::max((a.width + b.width) * 0.5f * view.PixelsPerUnit(), 1.0f);
    Color from = a.color.WithAlpha(a.color.a * alpha);
    Color to = b.color.WithAlpha(b.color.a * alpha);
    backend.DrawLine(view.WorldToScreen(a.position), view.WorldToScreen(b.position), width, from,
                     to);
}

}  // namespace

float LineStrip::Length() const {
    float total = 0.0f;
    for (size_t i = 1; i < vertices.size(); ++i) {
        total += Vec2::Distance(vertices[i - 1].position, vertices[i].position);
    }
    return total;
}

Bounds LineStrip::GetBounds() const {
    if (vertices.empty()) {
        return {};
    }
    Bounds box{vertices.front().position, {}};
    float widest = 0.0f;
    for (const LineVertex& v : vertices) {
        box.Encapsulate(v.position);
        widest = std::max(widest, v.width);
    }
    box.Expand(widest * 0.5f);
    return box;
}

void LineStrip::Draw(RenderBackend& backend, const CameraView& view, int bands) const {
    if (vertices.size() < 2) {
        return;
    }
    float piece = bands > 0 ? Length() / static_cast<float>(2 * bands) : 0.0f;
    float walked = 0.0f;
    for (size_t i = 1; i < vertices.size(); ++i) {
        const LineVertex& a = vertices[i - 1];
        const LineVertex& b = vertices[i];
        float length = Vec2::Distance(a.position, b.position);
        if (piece <= 0.0f || length <= 0.0f) {
            DrawPiece(backend, view, a, b, 1.0f);
            walked += length;
            continue;
        }
        // Cut the segment where the beam's pieces begin and end.
        float from = 0.0f;
        while (from < length) {
            // The small offset stops rounding at a cut from picking the piece just finished. With
            // length 4 and 2 bands a piece is 1, so a segment starting at 1.5 begins in piece 1, a
            // dim one, and is first cut 0.5 along.
            float index = std::floor((walked + from) / piece + 1e-4f);
            float to = std::min(length, (index + 1.0f) * piece - walked);
            // If rounding leaves no step forward, the rest of the segment is drawn in one go;
            // otherwise the loop would never end.
            if (to <= from) {
                to = length;
            }
            float alpha = static_cast<int>(index) % 2 == 0 ? 1.0f : DIM_BAND_ALPHA;
            DrawPiece(backend, view, Between(a, b, from / length), Between(a, b, to / length),
                      alpha);
            from = to;
        }
        walked += length;
    }
}

}  // namespace engine
