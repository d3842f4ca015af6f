/*
 * Composes, inverts and builds the maps that carry element units to pixels. The factories start
 * from the identity and fill in only the terms they need.
 */
#include "engine/ui/affine2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/mathf.h"

namespace engine {

Affine2D Affine2D::operator*(const Affine2D& o) const {
    Affine2D r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    return r;
}

Affine2D Affine2D::Inverse() const {
    float det = Determinant();
    // A uniform scale under about 1e-6 already counts as not invertible, since the determinant is
    // its square.
    if (std::fabs(det) < 1e-12f) {
        return {};
    }
    Affine2D r;
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    // Uses the inverted linear part set above, so it must come after it: the old translation is
    // mapped back and negated.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Rect Affine2D::MapBounds(const Rect& rect) const {
    // All four corners are needed because a turn can make any of them extreme: a 2 x 4 box at the
    // origin turned by 90 degrees gives x = -4, y = 0, 4 wide and 2 high.
    Vec2 corners[4] = {Apply({rect.x, rect.y}), Apply({rect.XMax(), rect.y}),
                       Apply({rect.x, rect.YMax()}), Apply({rect.XMax(), rect.YMax()})};
    Vec2 low = corners[0];
    Vec2 high = corners[0];
    for (const Vec2& p : corners) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

Affine2D Affine2D::Translate(Vec2 offset) {
    Affine2D r;
    r.tx = offset.x;
    r.ty = offset.y;
    return r;
}

Affine2D Affine2D::Rotate(float degrees) {
    float radians = degrees * Mathf::DEG_TO_RAD;
    float cosine = std::cos(radians);
    float sine = std::sin(radians);
    Affine2D r;
    r.a = cosine;
    r.b = sine;
    r.c = -sine;
    r.d = cosine;
    return r;
}

Affine2D Affine2D::Scale(Vec2 factors) {
    Affine2D r;
    r.a = factors.x;
    r.d = factors.y;
    return r;
}

}  // namespace engine
