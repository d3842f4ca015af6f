/*
 * Turns bare root objects into pool copies of arrows, explosions, planets and asteroids, and
 * enters the field's kinds in one registry. Each builder configures the root it is given and
 * returns nothing: it adds the sprite and components, and sets a layer where the kind takes part
 * in physics. The context supplies the sprites, the copy's index in its pool and the index of
 * another kind by name. RegisterBuiltInKinds ties names to builders, then hands the same registry
 * on to ObjectKinds and WeaponKinds.
 */
#include "game/scenes/templates/object_templates.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/mission/pooled_effect.h"
#include "game/objects/arrow.h"
#include "game/objects/asteroid.h"
#include "game/objects/planet.h"
#include "game/objects/translatable_object.h"
#include "game/presentation/game_audio.h"
#include "game/scenes/templates/mission_layers.h"
#include "game/scenes/templates/objects_kinds.h"
#include "game/scenes/templates/objects_weapons.h"

namespace {

engine::SpriteRenderer* AddSprite(engine::GameObject& root, const TemplateContext& context,
                                  const std::string& file, int order) {
    auto* renderer = root.AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(context.Sprite(file));
    renderer->SetSortingOrder(order);
    return renderer;
}

}  // namespace

void ObjectTemplates::BuildArrow(engine::GameObject& root, const TemplateContext& context) {
    root.SetLayer(MissionLayers::ARROW);
    AddSprite(root, context, "arrow.svg", ARROW_ORDER);
    auto* body = root.AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    // A trigger reports overlaps without pushing, so arrows can lie across the planet. Of the
    // layers MissionLayers names, PLANET is the only one it does not ignore for ARROW.
    root.AddComponent<engine::CircleCollider2D>(ARROW_RADIUS)->SetIsTrigger(true);
    root.AddComponent<::Arrow>();
}

void ObjectTemplates::BuildExplosion(engine::GameObject& root, const TemplateContext& context) {
    AddSprite(root, context, "explosion.svg", EFFECT_ORDER);
    root.GetTransform().SetLocalScale({1.2f, 1.2f, 1.0f});
    root.AddComponent<PooledEffect>();
    // The pool lets each copy sound as it goes off (not while the pool is filled).
    GameAudio::AddEffectSource(root, EXPLOSION_SOUND, 1.0f, false);
}

void ObjectTemplates::BuildPlanet(engine::GameObject& root, const TemplateContext& context) {
    root.SetLayer(MissionLayers::PLANET);
    AddSprite(root, context, "planet.svg", OBJECT_ORDER);
    // The 2-unit picture ends 1.0 from the centre, so at 0.9 a touch counts only once something is
    // 0.1 units inside the edge.
    root.AddComponent<engine::CircleCollider2D>(PLANET_RADIUS)->SetIsTrigger(true);
    auto* planet = root.AddComponent<::Planet>();
    planet->indexInPool = context.indexInPool;
    for (const char* file :
         {"planet.svg", "planet-ringed.svg", "planet-ice.svg", "planet-lava.svg"}) {
        // A sprite that comes back null is left out, so the list can hold fewer than four entries,
        // or none. Code that picks from it must go by its size.
        if (engine::SpritePtr sprite = context.Sprite(file)) {
            planet->sprites.push_back(sprite);
        }
    }
}

void ObjectTemplates::BuildAsteroid(engine::GameObject& root, const TemplateContext& context) {
    root.SetLayer(MissionLayers::OBSTACLE);
    AddSprite(root, context, "asteroid.svg", OBJECT_ORDER);
    auto* body = root.AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    // Solid kinematic bodies the layers let touch it (a ship under the barrier) ram it.
    body->SetUseFullKinematicContacts(true);
    // Stays solid rather than a trigger, so that cargo can bounce off it.
    root.AddComponent<engine::CircleCollider2D>(ASTEROID_RADIUS);
    // Asteroids drift when their record says so.
    root.AddComponent<TranslatableObject>();
    auto* asteroid = root.AddComponent<::Asteroid>();
    asteroid->indexInPool = context.indexInPool;
    // Looked up by name, so the string must match the one registered for the explosion kind below.
    asteroid->explosionPoolIndex = context.IndexOf("explosion");
}

void RegisterBuiltInKinds(TemplateRegistry& registry) {
    // Routes of a few hundred arrows are common; the pool grows past this when needed.
    registry.Add({"arrow", 120, true, false, &ObjectTemplates::BuildArrow});
    registry.Add({"explosion", 6, true, false, &ObjectTemplates::BuildExplosion});
    registry.Add({"planet", 2, true, true, &ObjectTemplates::BuildPlanet});
    registry.Add({"asteroid", 24, true, true, &ObjectTemplates::BuildAsteroid});
    ObjectKinds::Register(registry);
    WeaponKinds::Register(registry);
}
