#include "game/scenes/mission/mission_field.h"

#include "engine/core/color.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_cache.h"
#include "engine/render/sprite_renderer.h"

namespace {

// The deep blue at the sky's edges, where the starfield picture ends.
constexpr engine::Color SPACE{0.027f, 0.043f, 0.122f, 1.0f};
// The starfield picture is 1200 x 2000; it is drawn 28 units tall so that it overfills the
// portrait view down to phones of 9:22 (taller views grow up and down to keep the field's
// width), and repeated to both sides for wider windows.
constexpr float SKY_HEIGHT = 28.0f;
constexpr float SKY_WIDTH = SKY_HEIGHT * 0.6f;

}  // namespace

engine::Camera* MissionField::Build(engine::Scene& scene, engine::SpriteCache* sprites) {
    engine::GameObject* cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(ORTHOGRAPHIC_SIZE);
    camera->SetMinimumHalfWidth(DESIGN_HALF_WIDTH);
    camera->SetBackgroundColor(SPACE);

    engine::GameObject* sky = scene.CreateGameObject("Starfield");
    if (sprites != nullptr) {
        engine::SpritePtr stars = sprites->Load("sprites/starfield.svg", 50.0f);
        for (int tile = -1; tile <= 1; ++tile) {
            engine::GameObject* part = scene.CreateGameObject(tile == 0 ? "Sky" : "Sky Side", sky);
            part->GetTransform().SetLocalPosition(
                {static_cast<float>(tile) * SKY_WIDTH, 0.0f, 0.0f});
            auto* renderer = part->AddComponent<engine::SpriteRenderer>();
            renderer->SetSprite(stars);
            renderer->SetSize({SKY_WIDTH, SKY_HEIGHT});
            renderer->SetSortingOrder(SKY_ORDER);
            // The side copies are mirrored so that their edges meet without a seam.
            renderer->SetFlipX(tile != 0);
        }
    }
    return camera;
}
