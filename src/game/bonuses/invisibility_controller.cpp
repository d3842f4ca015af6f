/*
 * Makes the ship invisible for a set time by raising a flag on its entity and swapping the
 * renderer's material. Enable starts a routine that waits out the duration and then calls Disable,
 * which undoes both changes.
 */
#include "game/bonuses/invisibility_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "game/mission/game_entity.h"

void InvisibilityController::Awake() {
    TimedBonus::Awake();
    shipRenderer = GetComponent<engine::SpriteRenderer>();
    if (shipRenderer != nullptr) {
        originalMaterial = shipRenderer->SharedMaterial();
    }
}

void InvisibilityController::Enable() {
    // A second call during the effect neither restarts nor extends it.
    if (entity == nullptr || entity->IsInvisible || !GetGameObject().ActiveInHierarchy()) {
        return;
    }
    TimedBonus::Enable();
    StartRoutine(StartInvisibility());
}

engine::Routine InvisibilityController::StartInvisibility() {
    entity->IsInvisible = true;
    if (shipRenderer != nullptr && invisibilityMaterial != nullptr) {
        shipRenderer->SetSharedMaterial(invisibilityMaterial);
    }
    co_await engine::Seconds{duration};
    Disable();
}

void InvisibilityController::Disable() {
    TimedBonus::Disable();
    // Compared first, so the material is set back just when it was really swapped.
    if (shipRenderer != nullptr && shipRenderer->SharedMaterial() != originalMaterial) {
        shipRenderer->SetSharedMaterial(originalMaterial);
    }
    if (entity != nullptr) {
        entity->IsInvisible = false;
    }
}
