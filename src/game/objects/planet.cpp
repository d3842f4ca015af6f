/*
 * Gives a planet its random look and reports arrows that touch it. The first activation draws a
 * sprite and then the material values, and a flag keeps that look through later activations.
 * Touches take a separate path: trigger contact, arrow lookup, shared event.
 */
#include "game/objects/planet.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/objects/arrow.h"

engine::Event<Arrow*> Planet::OnValidTrigger;

void Planet::OnEnable() {
    if (!lookDrawn) {
        lookDrawn = true;
        FindParts();
        if (spriteRenderer != nullptr) {
            material = spriteRenderer->GetMaterial();
        }
        SetSprite();
        SetColor();
    }
    LevelObject::OnEnable();
}

void Planet::OnTriggerEnter2D(engine::Collider2D& other) {
    Arrow* arrow = other.GetGameObject().GetComponent<Arrow>();
    // Contacts by anything without an Arrow are dropped here.
    if (arrow != nullptr && !OnValidTrigger.Empty()) {
        OnValidTrigger.Invoke(arrow);
    }
}

void Planet::SetSprite() {
    if (spriteRenderer == nullptr || sprites.empty()) {
        return;
    }
    // The last index is the upper bound of the draw: three sprites give 0 to 2.
    const int last = static_cast<int>(sprites.size()) - 1;
    spriteRenderer->SetSprite(sprites[static_cast<size_t>(engine::Random::Range(0, last))]);
}

void Planet::SetColor() {
    if (!material) {
        return;
    }
    material->SetFloat(engine::Material::HSV_SHIFT,
                       static_cast<float>(engine::Random::Range(0, 360)));
    material->SetFloat(engine::Material::HSV_SATURATION, engine::Random::Range(0.35f, 1.35f));
    const float bright = engine::Random::Range(0.5f, 1.5f);
    material->SetFloat(engine::Material::HSV_BRIGHT, bright);
    // The target must stand out of the dark sky: a light rim, the stronger the darker the skin.
    const float darkness = std::clamp((1.5f - bright) / 1.0f, 0.0f, 1.0f);
    // Brightness 0.5 gives darkness 1 and opacity 0.85; 1.0 gives 0.5 and 0.575; 1.5 gives 0 and
    // 0.3.
    material->SetFloat(engine::Material::OUTLINE_ALPHA,
                       RIM_ALPHA_MIN + (RIM_ALPHA_MAX - RIM_ALPHA_MIN) * darkness);
}
