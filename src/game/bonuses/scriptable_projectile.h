#pragma once

#include "game/bonuses/projectile_type.h"

/// How the weapons fire one projectile type.
struct ScriptableProjectile {
    ProjectileType type = ProjectileType::Cannon;  ///< the type
    int indexInPool = -1;                          ///< the pool index of its template
    int projectilesToSpawn = 1;                    ///< volleys per use
    float spawnVelocity = 0.2f;                    ///< seconds between volleys
};
