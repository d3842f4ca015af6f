#pragma once

#include "engine/core/vec2.h"

namespace engine {

class Collider2D;

/// One collider met by a ray or line cast. An empty hit (no collider) means nothing was met.
struct RaycastHit2D {
    Collider2D* collider = nullptr;  ///< the collider met, or null
    Vec2 point;                      ///< where the ray met it, world units
    Vec2 normal;         ///< the collider's surface normal there (unit; opposite the ray for a
                         ///< ray that starts inside it)
    float distance = 0;  ///< from the ray's origin to `point`, world units
    float fraction = 0;  ///< `distance` as a share of the cast's length, 0..1

    /// True when the cast met a collider.
    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
