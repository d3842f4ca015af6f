/*
 * Scales a sprite to fill the camera's view, once at Start, so later camera changes do not resize
 * it. The scale stays as it was without a camera or renderer, or when the bounds have no area.
 */
#include "game/presentation/sprite_stretch.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/vec3.h"

void SpriteStretch::Awake() {
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
}

void SpriteStretch::Start() {
    engine::Camera* camera =
        mainCamera.Get() != nullptr ? mainCamera.Get() : engine::Camera::Main();
    engine::SpriteRenderer* sprite = spriteRenderer.Get();
    if (camera == nullptr || sprite == nullptr) {
        return;
    }
    const engine::Vec3 corner = camera->ViewportToWorldPoint({1.0f, 1.0f});
    const engine::Vec2 size = sprite->GetBounds().Size();
    if (size.x <= 0.0f || size.y <= 0.0f) {
        return;
    }
    // The bounds already carry the present scale: stretch from the unscaled size.
    const engine::Vec3 scale = GetTransform().LocalScale();
    // Twice the corner is the full view width for a camera at the origin. With corner.x 8 and a
    // sprite 4 wide at scale 2, the unscaled width is 2 and x becomes 8.
    float x = 2.0f * corner.x / (size.x / (scale.x != 0.0f ? scale.x : 1.0f));
    float y = 2.0f * corner.y / (size.y / (scale.y != 0.0f ? scale.y : 1.0f));
    if (keepAspectRatio) {
        // The larger factor covers both directions; the smaller would leave a gap.
        x = y = std::max(x, y);
    }
    GetTransform().SetLocalScale({x, y, 1.0f});
}
