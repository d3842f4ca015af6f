#pragma once

#include "game/scenes/templates/template_registry.h"

class BonusConsumer;
class Spaceship;

/// What the ship carries for its bonuses: the bonus consumer, the barrier, invisibility and
/// their bar, and the weapons with their two mounts.
class ShipBonuses {
public:
    /// Cannon volleys per use.
    static constexpr int CANNON_VOLLEYS = 3;
    /// Seconds between cannon volleys.
    static constexpr float CANNON_INTERVAL = 0.2f;
    /// Missile volleys per use.
    static constexpr int MISSILE_VOLLEYS = 1;
    /// Seconds after a missile volley before the weapons are free again.
    static constexpr float MISSILE_INTERVAL = 0.3f;

    /// Adds the bonus parts to `ship`'s object; pool indices come from `context`.
    static BonusConsumer* Add(Spaceship& ship, const TemplateContext& context);
};
