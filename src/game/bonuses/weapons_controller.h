#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/bonuses/scriptable_projectile.h"

namespace engine {
class Transform;
}

class GameEntity;

/// The ship's weapons: a use fires volleys, one projectile from every mount per volley.
class WeaponsController : public engine::Component {
public:
    /// Scene setting: how each projectile type is fired.
    std::vector<ScriptableProjectile> projectiles;
    /// Scene setting: the weapon mounts.
    std::vector<engine::Transform*> weaponsSpawnPositions;

    /// Finds the ship.
    void Awake() override;
    /// Fires the volleys of `type`.
    void SpawnProjectile(ProjectileType type);

private:
    engine::Routine StartSpawning(ScriptableProjectile data);

    GameEntity* entity = nullptr;
};
