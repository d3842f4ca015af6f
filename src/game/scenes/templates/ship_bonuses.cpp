/*
 * Fits an already built ship with its bonus components. The barrier and invisibility controllers
 * are handed one shared timer bar, while the weapons controller gets a list of projectile kinds
 * and two mount transforms. Shield and projectiles are referred to by pool index, so their kinds
 * must be in the context's registry by now; a missing one yields -1.
 */
#include "game/scenes/templates/ship_bonuses.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "game/bonuses/barrier_controller.h"
#include "game/bonuses/bonus_consumer.h"
#include "game/bonuses/invisibility_controller.h"
#include "game/bonuses/weapons_controller.h"
#include "game/mission/spaceship.h"
#include "game/scenes/templates/objects_kinds.h"

namespace {

constexpr float BAR_HEIGHT = 0.9f;
constexpr float MOUNT_X = 0.32f;
constexpr float MOUNT_Y = 0.35f;
constexpr engine::Color INVISIBLE_TINT{0.55f, 0.85f, 1.0f, 0.3f};

}  // namespace

BonusConsumer* ShipBonuses::Add(Spaceship& ship, const TemplateContext& context) {
    engine::GameObject& root = ship.GetGameObject();
    TimerController* bar = ObjectKinds::AddTimerBar(root, context, BAR_HEIGHT);

    auto* barrier = root.AddComponent<BarrierController>();
    barrier->barrierPoolIndex = context.IndexOf("barrier");
    barrier->timerController = bar;

    auto* invisibility = root.AddComponent<InvisibilityController>();
    auto material = std::make_shared<engine::Material>("Invisible");
    material->SetColor(INVISIBLE_TINT);
    material->SetFloat(engine::Material::HSV_SATURATION, 0.4f);
    invisibility->invisibilityMaterial = material;
    invisibility->timerController = bar;

    auto* weapons = root.AddComponent<WeaponsController>();
    weapons->projectiles = {
        {ProjectileType::Cannon, context.IndexOf("cannon-shell"), CANNON_VOLLEYS, CANNON_INTERVAL},
        {ProjectileType::Missile, context.IndexOf("missile"), MISSILE_VOLLEYS, MISSILE_INTERVAL},
    };
    // The mounts are children of the ship, so they move and turn with it. They sit at x -0.32 and
    // 0.32, both at y 0.35.
    for (float x : {-MOUNT_X, MOUNT_X}) {
        engine::GameObject* mount = root.GetScene().CreateGameObject("Weapon Mount", &root);
        mount->GetTransform().SetLocalPosition({x, MOUNT_Y, 0.0f});
        weapons->weaponsSpawnPositions.push_back(&mount->GetTransform());
    }

    auto* consumer = root.AddComponent<BonusConsumer>();
    // The ship keeps a pointer to the consumer that lives on its own object.
    ship.bonusConsumer = consumer;
    return consumer;
}
