#pragma once

namespace engine {

/// Space kept inside a rectangle's edges, canvas units (a layout group's padding).
struct RectOffset {
    float left = 0.0f;    ///< inside the left edge
    float right = 0.0f;   ///< inside the right edge
    float top = 0.0f;     ///< inside the top edge
    float bottom = 0.0f;  ///< inside the bottom edge

    /// The same space on all four sides.
    static constexpr RectOffset All(float units) { return {units, units, units, units}; }
};

}  // namespace engine
