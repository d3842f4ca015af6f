#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/core/vec3.h"
#include "engine/render/line_strip.h"
#include "engine/render/renderer.h"

namespace engine {

/// Draws a line through two or more points, in world space or in its object's space, its
/// width and colour running from the start values at the first point to the end values at
/// the last. A material's colour and hue/saturation/brightness change its colours; a
/// material "_LineLength" > 0 draws it as a beam of bands about half a world unit long.
class LineRenderer : public Renderer {
public:
    /// World units per band pair of a beam.
    static constexpr float BEAM_BAND_LENGTH = 0.5f;

    /// Number of points.
    int PositionCount() const { return static_cast<int>(positions.size()); }
    /// Sets the number of points (new ones at the origin).
    void SetPositionCount(int count);
    /// The point at `index` (world or local units), or zero when out of range.
    Vec3 GetPosition(int index) const;
    /// Moves the point at `index`; out-of-range indexes are ignored.
    void SetPosition(int index, Vec3 position);
    /// Replaces every point.
    void SetPositions(const std::vector<Vec3>& points) { positions = points; }
    /// The points as given.
    const std::vector<Vec3>& Positions() const { return positions; }
    /// True when the points are world positions (default); false: the object's local space.
    bool UseWorldSpace() const { return worldSpace; }
    /// Chooses world or local points.
    void SetUseWorldSpace(bool value) { worldSpace = value; }

    /// Width at the first point, world units.
    float StartWidth() const { return startWidth; }
    /// Sets the width at the first point.
    void SetStartWidth(float worldUnits) { startWidth = worldUnits; }
    /// Width at the last point, world units.
    float EndWidth() const { return endWidth; }
    /// Sets the width at the last point.
    void SetEndWidth(float worldUnits) { endWidth = worldUnits; }
    /// Sets both widths.
    void SetWidth(float worldUnits) { startWidth = endWidth = worldUnits; }
    /// Colour at the first point.
    Color StartColor() const { return startColor; }
    /// Sets the colour at the first point.
    void SetStartColor(Color value) { startColor = value; }
    /// Colour at the last point.
    Color EndColor() const { return endColor; }
    /// Sets the colour at the last point.
    void SetEndColor(Color value) { endColor = value; }

    /// Sum of the distances between consecutive points as given, units of their space.
    float Length() const;
    /// The box the line covers, its width included, world units.
    Bounds GetBounds() const override;
    /// Draws the line (a beam when the material has a "_LineLength").
    void Draw(DrawContext& context) override;

private:
    void Build() const;

    std::vector<Vec3> positions{Vec3{0, 0, 0}, Vec3{0, 0, 1}};
    bool worldSpace = true;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    mutable LineStrip strip;
};

}  // namespace engine
