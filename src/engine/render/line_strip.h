#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/core/vec2.h"
#include "engine/render/bounds.h"
#include "engine/render/camera_view.h"
#include "engine/render/render_backend.h"

namespace engine {

/// One point of a drawn line: where it is, how wide and what colour the line is there.
struct LineVertex {
    Vec2 position;                 ///< world units
    float width = 0.1f;            ///< world units
    Color color = Color::White();  ///< colour and opacity
};

/// A polyline in world units with a width and colour per point, drawn as segments whose width
/// and colour run between their ends. Line and trail renderers fill one and draw it.
class LineStrip {
public:
    /// Opacity of the dim bands of a beam.
    static constexpr float DIM_BAND_ALPHA = 0.55f;

    /// Removes every point (keeps the memory).
    void Clear() { vertices.clear(); }
    /// Appends a point.
    void Add(const LineVertex& vertex) { vertices.push_back(vertex); }
    /// The points, in order.
    std::vector<LineVertex>& Vertices() { return vertices; }
    /// The points, in order.
    const std::vector<LineVertex>& Vertices() const { return vertices; }
    /// Sum of the straight distances between consecutive points, world units.
    float Length() const;
    /// The box the line covers, its width included.
    Bounds GetBounds() const;
    /// Draws the line; with `bands` > 0 it is cut into 2 x `bands` pieces of equal length
    /// that alternate between full and dim opacity (a beam).
    void Draw(RenderBackend& backend, const CameraView& view, int bands = 0) const;

private:
    std::vector<LineVertex> vertices;
};

}  // namespace engine
