#include "game/scenes/templates/object_templates.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_cache.h"
#include "engine/render/sprite_renderer.h"
#include "game/mission/arrow.h"
#include "game/mission/pooled_effect.h"
#include "game/objects/asteroid.h"
#include "game/objects/planet.h"
#include "game/scenes/templates/mission_layers.h"

namespace {

engine::SpritePtr Load(engine::SpriteCache* sprites, const std::string& file) {
    return sprites != nullptr ? sprites->Load("sprites/" + file) : nullptr;
}

engine::SpriteRenderer* AddSprite(engine::GameObject& root, engine::SpriteCache* sprites,
                                  const std::string& file, int order) {
    auto* renderer = root.AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(Load(sprites, file));
    renderer->SetSortingOrder(order);
    return renderer;
}

}  // namespace

engine::Template ObjectTemplates::Arrow(engine::SpriteCache* sprites) {
    return engine::Template("arrow", [sprites](engine::GameObject& root) {
        root.SetLayer(MissionLayers::ARROW);
        AddSprite(root, sprites, "arrow.svg", ARROW_ORDER);
        auto* body = root.AddComponent<engine::Rigidbody2D>();
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        root.AddComponent<engine::CircleCollider2D>(0.15f)->SetIsTrigger(true);
        root.AddComponent<::Arrow>();
    });
}

engine::Template ObjectTemplates::Explosion(engine::SpriteCache* sprites) {
    return engine::Template("explosion", [sprites](engine::GameObject& root) {
        AddSprite(root, sprites, "explosion.svg", EFFECT_ORDER);
        root.GetTransform().SetLocalScale({1.2f, 1.2f, 1.0f});
        root.AddComponent<PooledEffect>();
    });
}

engine::Template ObjectTemplates::Planet(engine::SpriteCache* sprites, int indexInPool) {
    return engine::Template("planet", [sprites, indexInPool](engine::GameObject& root) {
        root.SetLayer(MissionLayers::PLANET);
        AddSprite(root, sprites, "planet.svg", OBJECT_ORDER);
        root.AddComponent<engine::CircleCollider2D>(0.9f)->SetIsTrigger(true);
        auto* planet = root.AddComponent<::Planet>();
        planet->indexInPool = indexInPool;
        for (const char* file : {"planet.svg", "planet-ringed.svg", "planet-ice.svg"}) {
            if (engine::SpritePtr sprite = Load(sprites, file)) {
                planet->sprites.push_back(sprite);
            }
        }
    });
}

engine::Template ObjectTemplates::Asteroid(engine::SpriteCache* sprites, int indexInPool,
                                           int explosionIndex) {
    return engine::Template(
        "asteroid", [sprites, indexInPool, explosionIndex](engine::GameObject& root) {
            root.SetLayer(MissionLayers::OBSTACLE);
            AddSprite(root, sprites, "asteroid.svg", OBJECT_ORDER);
            auto* body = root.AddComponent<engine::Rigidbody2D>();
            body->SetBodyType(engine::RigidbodyType2D::Kinematic);
            root.AddComponent<engine::CircleCollider2D>(0.5f);
            auto* asteroid = root.AddComponent<::Asteroid>();
            asteroid->indexInPool = indexInPool;
            asteroid->explosionPoolIndex = explosionIndex;
        });
}
