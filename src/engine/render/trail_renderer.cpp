/*
 * Keeps a time-stamped queue of places the object has been and turns it into a strip whose width
 * and colour follow age. LateUpdate maintains the queue, while drawing and measuring both rebuild
 * the shared strip from it first, so neither relies on the other having run.
 */
#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace engine {

void TrailRenderer::SetTime(float seconds) {
    lifetime = std::max(seconds, 0.0f);
}

void TrailRenderer::LateUpdate() {
    double now = Time::GameTime();
    // Points are appended as time passes, so the oldest is in front and the loop can stop at the
    // first one young enough.
    while (!points.empty() && now - points.front().time > lifetime) {
        points.pop_front();
    }
    if (!emitting) {
        return;
    }
    Vec2 here = GetTransform().Position().XY();
    if (points.empty() || Vec2::Distance(points.back().position, here) >= minVertexDistance) {
        points.push_back({here, now});
    }
}

void TrailRenderer::Build() const {
    strip.Clear();
    if (points.empty()) {
        return;
    }
    double now = Time::GameTime();
    auto vertexAt = [&](Vec2 position, double time) {
        // A zero lifetime would divide by zero, so it counts as fully aged. With lifetime 5, a
        // point 2 seconds old has age 0.4, and widths 0.1 to 0 give 0.06.
        float age = lifetime > 0.0f ? static_cast<float>((now - time) / lifetime) : 1.0f;
        age = std::clamp(age, 0.0f, 1.0f);
        return LineVertex{position, startWidth + (endWidth - startWidth) * age,
                          Color::Lerp(startColor, endColor, age)};
    };
    for (const TrailPoint& point : points) {
        strip.Add(vertexAt(point.position, point.time));
    }
    // Joins the trail to the object while it is still closer than minVertexDistance to the last
    // kept point.
    if (emitting) {
        Vec2 here = GetTransform().Position().XY();
        if (here != points.back().position) {
            strip.Add(vertexAt(here, now));
        }
    }
}

Bounds TrailRenderer::GetBounds() const {
    Build();
    return strip.GetBounds();
}

void TrailRenderer::Draw(DrawContext& context) {
    Build();
    strip.Draw(context.backend, context.view);
}

}  // namespace engine
