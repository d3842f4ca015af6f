#include "game/scenes/templates/mission_layers.h"

#include "engine/physics/physics_settings.h"

void MissionLayers::Install() {
    engine::PhysicsSettings& settings = engine::PhysicsSettings::Current();
    settings.SetLayerName(SPACESHIP, "Spaceship");
    settings.SetLayerName(ARROW, "Arrow");
    settings.SetLayerName(OBSTACLE, "Obstacle");
    settings.SetLayerName(VIEW, "View");
    settings.SetLayerName(PLANET, "Planet");
    // Arrows only need to reach the planet; the ship meets everything but its own route.
    settings.IgnoreLayerCollision(ARROW, ARROW);
    settings.IgnoreLayerCollision(ARROW, OBSTACLE);
    settings.IgnoreLayerCollision(ARROW, VIEW);
    settings.IgnoreLayerCollision(ARROW, SPACESHIP);
    settings.IgnoreLayerCollision(OBSTACLE, OBSTACLE);
    settings.IgnoreLayerCollision(OBSTACLE, PLANET);
    settings.IgnoreLayerCollision(VIEW, PLANET);
}
