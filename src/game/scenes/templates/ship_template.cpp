/*
 * Assembles the player's ship from one root object and a flame child. The body has no gravity and
 * a frozen rotation, and the trigger collider reports contacts without pushing back. The Spaceship
 * component is added after the fuel tank and flame it is wired to. Sprites come last and only with
 * a cache, so a ship without art still has its components.
 */
#include "game/scenes/templates/ship_template.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_cache.h"
#include "engine/render/sprite_renderer.h"
#include "game/mission/fuel_controller.h"
#include "game/mission/spaceship.h"
#include "game/presentation/game_audio.h"
#include "game/scenes/templates/flame_flicker.h"
#include "game/scenes/templates/mission_layers.h"

Spaceship* ShipTemplate::Build(engine::Scene& scene, engine::SpriteCache* sprites,
                               int explosionIndex) {
    engine::GameObject* root = scene.CreateGameObject("Spaceship");
    root->SetLayer(MissionLayers::SPACESHIP);
    auto* hull = root->AddComponent<engine::SpriteRenderer>();
    hull->SetSortingOrder(SHIP_ORDER);
    auto* body = root->AddComponent<engine::Rigidbody2D>();
    body->SetFreezeRotation(true);
    body->SetGravityScale(0.0f);
    root->AddComponent<engine::CircleCollider2D>(HULL_RADIUS)->SetIsTrigger(true);

    engine::GameObject* flame = scene.CreateGameObject("Fire", root, false);
    flame->GetTransform().SetLocalPosition({0.0f, -0.5f, 0.0f});
    auto* flameRenderer = flame->AddComponent<engine::SpriteRenderer>();
    // One below the hull's order, 4 - 1 = 3, so the hull covers the flame's root.
    flameRenderer->SetSortingOrder(SHIP_ORDER - 1);
    flame->AddComponent<FlameFlicker>();

    auto* fuel = root->AddComponent<FuelController>();
    auto* ship = root->AddComponent<Spaceship>();
    ship->fuelController = fuel;
    ship->fire = flame;
    ship->explosionPoolIndex = explosionIndex;
    // The engine hums while the ship flies.
    ship->audioSource = GameAudio::AddEffectSource(*root, ENGINE_SOUND, ENGINE_VOLUME, true);
    if (sprites != nullptr) {
        hull->SetSprite(sprites->Load("sprites/ship.svg"));
        engine::SpritePtr flameSprite = sprites->Load("sprites/flame.svg");
        // The pivot is the middle of the y = 1 edge, so the flame extends away from its anchor
        // below the ship.
        flameSprite->SetPivot({0.5f, 1.0f});
        flameRenderer->SetSprite(flameSprite);
    }
    return ship;
}
