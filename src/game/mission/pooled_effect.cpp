/*
 * Replays a burst each time the object is enabled: opacity and scale are reset, two tweens start,
 * and a timer deactivates the object, whose OnDisable then clears whatever is still pending.
 */
#include "game/mission/pooled_effect.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_system.h"

void PooledEffect::Awake() {
    baseScale = GetTransform().LocalScale().x;
}

void PooledEffect::OnEnable() {
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) {
        engine::Color color = sprite->GetColor();
        color.a = 1.0f;
        sprite->SetColor(color);
    }
    GetTransform().SetLocalScale({baseScale * 0.3f, baseScale * 0.3f, 1.0f});
    if (auto* tweens = engine::TweenSystem::Current()) {
        tweens->Scale(&GetGameObject(), {baseScale * growTo, baseScale * growTo, 1.0f}, lifetime)
            .SetEase(engine::Ease::OutQuad);
        // With the default lifetime of 0.8 the fade waits 0.32 s and runs 0.48 s, ending together
        // with the growth.
        tweens->Fade(&GetGameObject(), 0.0f, lifetime * 0.6f).SetDelay(lifetime * 0.4f);
    }
    Invoke("Finish", lifetime, [this] { GetGameObject().SetActive(false); });
}

void PooledEffect::OnDisable() {
    CancelInvoke();
    if (auto* tweens = engine::TweenSystem::Current()) {
        tweens->KillAll(&GetGameObject());
    }
}
