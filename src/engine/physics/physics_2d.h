#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/vec2.h"
#include "engine/physics/raycast_hit_2d.h"

namespace engine {

class Collider2D;
class Scene;

/// Queries on a scene's physics: the active scene's unless a scene is given. Every query
/// takes a layer mask (bit i = layer i), reports triggers as well as solids, and sees the
/// transforms as code left them. A ray or line that starts inside a collider meets it at
/// its origin, at distance 0.
class Physics2D {
public:
    static constexpr uint32_t ALL_LAYERS = 0xFFFFFFFFu;  ///< every layer
    /// Every layer but "Ignore Raycast" (2).
    static constexpr uint32_t DEFAULT_RAYCAST_LAYERS = ~(1u << 2);
    /// Longest ray cast, world units; longer (or endless) rays stop there.
    static constexpr float MAX_RAY_DISTANCE = 100000.0f;
    /// An endless ray.
    static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

    /// A collider covering the world point, or null.
    static Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = ALL_LAYERS,
                                    Scene* scene = nullptr);
    /// Every collider covering the world point.
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point, uint32_t layerMask = ALL_LAYERS,
                                                    Scene* scene = nullptr);
    /// A collider overlapping the circle (centre and radius in world units), or null.
    static Collider2D* OverlapCircle(Vec2 center, float radius, uint32_t layerMask = ALL_LAYERS,
                                     Scene* scene = nullptr);
    /// Every collider overlapping the circle.
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius,
                                                     uint32_t layerMask = ALL_LAYERS,
                                                     Scene* scene = nullptr);
    /// The first collider along a ray from `origin` in `direction` (any length) over
    /// `distance` world units; a zero direction or distance finds the collider holding the
    /// origin. Empty when nothing is met.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = INFINITE_DISTANCE,
                                uint32_t layerMask = ALL_LAYERS, Scene* scene = nullptr);
    /// Every collider along the ray, nearest first, each once.
    static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction,
                                                float distance = INFINITE_DISTANCE,
                                                uint32_t layerMask = ALL_LAYERS,
                                                Scene* scene = nullptr);
    /// The first collider along the segment from `start` to `end` (world units).
    static RaycastHit2D Linecast(Vec2 start, Vec2 end, uint32_t layerMask = ALL_LAYERS,
                                 Scene* scene = nullptr);
};

}  // namespace engine
