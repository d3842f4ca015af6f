/*
 * Makes the ship invincible for a set time behind a pooled shield. Enable starts a routine that
 * sets the flag, shows the shield, waits and then calls Disable, while a collision schedules the
 * same Disable through a named delayed call.
 */
#include "game/bonuses/barrier_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/core/data_manager.h"
#include "game/core/object_pooler.h"
#include "game/data/config_lookup.h"
#include "game/mission/game_entity.h"

namespace {

// Invoke, IsInvoking and CancelInvoke find the delayed end by this name, so they must share it.
constexpr const char* END_CALL = "DisableBarrier";

}  // namespace

void BarrierController::InitializeData() {
    TimedBonus::InitializeData();
    if (!DataManager::HasGameData()) {
        return;
    }
    if (const auto* entry = Quorvell::Data::ConfigLookup::FindBonusSettings(
            DataManager::GameData.mission.bonusSettings, ID)) {
        engine::Vec3 scale = GetTransform().LocalScale();
        const float factor = entry->scaleFactor;
        // Multiplies the present scale instead of setting it, so a second call would scale the
        // ship again.
        GetTransform().SetLocalScale({scale.x * factor, scale.y * factor, scale.z * factor});
    }
}

void BarrierController::Enable() {
    if (entity == nullptr || entity->IsInvincible() || !GetGameObject().ActiveInHierarchy()) {
        return;
    }
    TimedBonus::Enable();
    StartRoutine(StartBarrier());
}

engine::Routine BarrierController::StartBarrier() {
    entity->SetIsInvincible(true);
    if (ObjectPooler::SharedInstance != nullptr && barrierPoolIndex >= 0) {
        barrier = ObjectPooler::SharedInstance->GetPooledObject(barrierPoolIndex);
    }
    if (barrier != nullptr) {
        barrier->SetParent(&GetGameObject(), false);
        barrier->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        barrier->SetActive(true);
    }
    // The protection lasts the configured duration, like its bar.
    co_await engine::Seconds{duration};
    Disable();
}

void BarrierController::Disable() {
    // Read before the base class ends the bonus, as the test below needs to know whether it was
    // running.
    const bool wasRunning = Enabled();
    // Drops an end still pending from a collision, so it cannot cut short a later barrier.
    CancelInvoke(END_CALL);
    TimedBonus::Disable();
    if (barrier != nullptr) {
        barrier->SetActive(false);
        barrier = nullptr;
    }
    if (entity != nullptr && (wasRunning || entity->IsInvincible())) {
        entity->SetIsInvincible(false);
    }
}

void BarrierController::OnCollisionEnter2D(const engine::Collision2D& collision) {
    (void)collision;
    // Only a running barrier ends on a collision; other timed bonuses are left alone.
    if (Enabled() && !IsInvoking(END_CALL)) {
        Invoke(END_CALL, COLLISION_END_DELAY, [this] { Disable(); });
    }
}
