#pragma once

#include "engine/core/vec2.h"
#include "engine/ui/rect.h"

namespace engine {

/// A 2D affine map (x, y) -> (a x + c y + tx, b x + d y + ty): how an interface element's own
/// units land on its parent, its canvas or the output pixels.
struct Affine2D {
    float a = 1.0f;   ///< x of the mapped x axis
    float b = 0.0f;   ///< y of the mapped x axis
    float c = 0.0f;   ///< x of the mapped y axis
    float d = 1.0f;   ///< y of the mapped y axis
    float tx = 0.0f;  ///< x of the mapped origin
    float ty = 0.0f;  ///< y of the mapped origin

    /// Maps a point.
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// Maps a direction (no translation).
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    /// This map after `inner`: (this * inner)(p) = this(inner(p)).
    Affine2D operator*(const Affine2D& inner) const;
    /// The inverse map (identity when this one cannot be inverted).
    Affine2D Inverse() const;
    /// The axis-aligned box around a rectangle once mapped.
    Rect MapBounds(const Rect& rect) const;
    /// Determinant; negative when the map mirrors.
    float Determinant() const { return a * d - b * c; }

    /// Moves by `offset`.
    static Affine2D Translate(Vec2 offset);
    /// Turns counter-clockwise by `degrees`.
    static Affine2D Rotate(float degrees);
    /// Scales each axis.
    static Affine2D Scale(Vec2 factors);
};

}  // namespace engine
