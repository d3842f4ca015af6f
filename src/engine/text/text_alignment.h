#pragma once

namespace engine {

/// Where text sits in its box, across and down (the nine anchors of a label).
enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// Horizontal part of an alignment: 0 left, 1 centre, 2 right.
constexpr int HorizontalPart(TextAlignment alignment) {
    return static_cast<int>(alignment) % 3;
}

/// Vertical part of an alignment: 0 top, 1 middle, 2 bottom.
constexpr int VerticalPart(TextAlignment alignment) {
    return static_cast<int>(alignment) / 3;
}

}  // namespace engine
