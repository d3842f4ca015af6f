#pragma once

namespace engine {
class GameObject;
class SpriteCache;
class Scene;
}  // namespace engine

class Spaceship;

/// The player's ship: hull, engine flame, a trigger collider on the ship's layer, a dynamic
/// body and the fuel tank.
class ShipTemplate {
public:
    /// Sorting order of the hull.
    static constexpr int SHIP_ORDER = 4;
    /// Radius of the hull's collider at scale 1, world units.
    static constexpr float HULL_RADIUS = 0.42f;
    /// The clip the engine hums in flight.
    static constexpr const char* ENGINE_SOUND = "engine";
    /// The engine's loudness, 0..1.
    static constexpr float ENGINE_VOLUME = 0.45f;

    /// Builds the ship ("Spaceship") as a root of `scene`; explosions come from pool index
    /// `explosionIndex`. `sprites` may be null (nothing is drawn).
    static Spaceship* Build(engine::Scene& scene, engine::SpriteCache* sprites, int explosionIndex);
};
