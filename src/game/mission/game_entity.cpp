/*
 * Holds the life, invincibility and sound state shared by moving entities. Awake caches the
 * sibling components that the other methods use, and destroying or respawning changes the alive
 * flag that the fuel routines test.
 */
#include "game/mission/game_entity.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"

void GameEntity::SetIsInvincible(bool value) {
    isInvincible = value;
    if (rigidbody != nullptr) {
        rigidbody->SetBodyType(value ? engine::RigidbodyType2D::Kinematic
                                     : engine::RigidbodyType2D::Dynamic);
    }
}

void GameEntity::Awake() {
    collider2D = GetComponent<engine::Collider2D>();
    rigidbody = GetComponent<engine::Rigidbody2D>();
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
    // A scale set in the scene wins; only when both parts are zero is the object's own taken.
    if (originalScale.x == 0.0f && originalScale.y == 0.0f) {
        engine::Vec3 scale = GetTransform().LocalScale();
        originalScale = {scale.x, scale.y};
    }
}

void GameEntity::DestroyEntity() {
    // Cleared before the event, so that listeners already see the entity as dead and the
    // empty-tank rule cannot fire twice.
    isAlive = false;
    OnDestroying.Invoke();
}

void GameEntity::RespawnEntity(float time) {
    (void)time;
    SpeedMultiplier = 1.0f;
    isAlive = true;
}

void GameEntity::PlayAudio() {
    if (audioSource != nullptr) {
        audioSource->Play();
    }
}

void GameEntity::StopAudio() {
    if (audioSource != nullptr) {
        audioSource->Stop();
    }
}
