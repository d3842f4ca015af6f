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
    // Generators, cargo and switches: the ship and cargo meet them; a switch is touched by
    // the ship and by cargo only.
    settings.SetLayerName(GENERATOR, "Generator");
    settings.SetLayerName(CARGO, "Cargo");
    settings.SetLayerName(SWITCH, "Switch");
    for (int layer : {GENERATOR, CARGO, SWITCH}) {
        settings.IgnoreLayerCollision(layer, ARROW);
        settings.IgnoreLayerCollision(layer, VIEW);
        settings.IgnoreLayerCollision(layer, PLANET);
    }
    settings.IgnoreLayerCollision(GENERATOR, GENERATOR);
    settings.IgnoreLayerCollision(GENERATOR, OBSTACLE);
    settings.IgnoreLayerCollision(SWITCH, SWITCH);
    settings.IgnoreLayerCollision(SWITCH, OBSTACLE);
    settings.IgnoreLayerCollision(SWITCH, GENERATOR);
    // Projectiles strike obstacles, generators and cargo and pass the planet; they leave the
    // ship that fired them, its route, view cones, switches and each other alone.
    settings.SetLayerName(PROJECTILE, "Projectile");
    for (int layer : {SPACESHIP, ARROW, VIEW, SWITCH, PROJECTILE}) {
        settings.IgnoreLayerCollision(PROJECTILE, layer);
    }
}
