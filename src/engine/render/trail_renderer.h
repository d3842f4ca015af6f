#pragma once

#include <deque>

#include "engine/core/color.h"
#include "engine/core/vec2.h"
#include "engine/render/line_strip.h"
#include "engine/render/renderer.h"

namespace engine {

/// Leaves a fading trail behind its object: the positions it passed over the last `time`
/// seconds of game time, the newest drawn with the start width and colour, the oldest with
/// the end ones.
class TrailRenderer : public Renderer {
public:
    /// How long a point of the trail lasts, seconds of game time (5 unless set).
    float GetTime() const { return lifetime; }
    /// Sets how long points last (values below 0 count as 0).
    void SetTime(float seconds);
    /// Width at the object, world units.
    float StartWidth() const { return startWidth; }
    /// Sets the width at the object.
    void SetStartWidth(float worldUnits) { startWidth = worldUnits; }
    /// Width at the oldest point, world units.
    float EndWidth() const { return endWidth; }
    /// Sets the width at the oldest point.
    void SetEndWidth(float worldUnits) { endWidth = worldUnits; }
    /// Colour at the object.
    Color StartColor() const { return startColor; }
    /// Sets the colour at the object.
    void SetStartColor(Color value) { startColor = value; }
    /// Colour at the oldest point.
    Color EndColor() const { return endColor; }
    /// Sets the colour at the oldest point.
    void SetEndColor(Color value) { endColor = value; }
    /// Distance the object moves before a new point is kept, world units (0.1 unless set).
    float MinVertexDistance() const { return minVertexDistance; }
    /// Sets the distance between kept points.
    void SetMinVertexDistance(float worldUnits) { minVertexDistance = worldUnits; }
    /// True while new points are added (default).
    bool Emitting() const { return emitting; }
    /// Starts or stops adding points; the trail already laid fades as usual.
    void SetEmitting(bool value) { emitting = value; }
    /// Forgets every point.
    void Clear() { points.clear(); }
    /// Number of points kept.
    int PositionCount() const { return static_cast<int>(points.size()); }

    /// Keeps the object's position and drops the points older than `time` (every frame,
    /// after the object was moved).
    void LateUpdate() override;
    /// The box the trail covers, its width included, world units.
    Bounds GetBounds() const override;
    /// Draws the trail, fading with the age of its points.
    void Draw(DrawContext& context) override;

private:
    struct TrailPoint {
        Vec2 position;
        double time = 0.0;
    };
    void Build() const;

    float lifetime = 5.0f;
    float startWidth = 0.1f;
    float endWidth = 0.0f;
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0.0f);
    float minVertexDistance = 0.1f;
    bool emitting = true;
    std::deque<TrailPoint> points;
    mutable LineStrip strip;
};

}  // namespace engine
