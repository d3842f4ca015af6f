/*
 * Registers a small scene of one camera and two sprites. Registration only stores a callback, and
 * the objects are made when the scene is built.
 */
#include "start_scene.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"

namespace {

const engine::Color SKY{0.04f, 0.08f, 0.20f, 1.0f};

void AddSprite(engine::Scene& scene, engine::SpriteCache& sprites, const char* name,
               const char* file, engine::Vec3 position, int order) {
    engine::GameObject* object = scene.CreateGameObject(name);
    object->GetTransform().SetPosition(position);
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(sprites.Load(file));
    renderer->SetSortingOrder(order);
}

}  // namespace

void StartScene::Register(engine::World& world) {
    // The world is captured by reference, so it must outlive the registered callback.
    world.Scenes().RegisterScene(NAME, [&world](engine::SceneBuild& build) {
        engine::Scene& scene = build.GetScene();
        engine::GameObject* cameraObject = scene.CreateGameObject("Main Camera");
        cameraObject->AddComponent<engine::Camera>()->SetBackgroundColor(SKY);
        // A world without a render system gets the camera alone, as the sprites are loaded through
        // that system's cache.
        if (auto* render = world.GetSystem<engine::RenderSystem>()) {
            AddSprite(scene, render->Sprites(), "Planet", "sprites/planet.svg", {0.0f, 4.0f, 0.0f},
                      0);
            AddSprite(scene, render->Sprites(), "Ship", "sprites/ship.svg", {0.0f, -5.0f, 0.0f}, 1);
        }
    });
}
