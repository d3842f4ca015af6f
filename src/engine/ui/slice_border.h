#pragma once

namespace engine {

/// The four edge widths of a nine-slice picture (corners keep their size, edges stretch one
/// way, the middle both ways).
struct SliceBorder {
    float left = 0.0f;    ///< width of the left column
    float bottom = 0.0f;  ///< height of the bottom row
    float right = 0.0f;   ///< width of the right column
    float top = 0.0f;     ///< height of the top row

    /// The same width on all four sides.
    static constexpr SliceBorder All(float width) { return {width, width, width, width}; }
};

}  // namespace engine
