/*
 * Fires volleys from a routine: SpawnProjectile finds the settings of the requested type, and
 * StartSpawning takes one pooled projectile per mount, places it, activates it and launches it.
 * The pause between volleys lets the ship move and turn while a burst is under way.
 */
#include "game/bonuses/weapons_controller.h"

#include <string>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/bonuses/bonus_events.h"
#include "game/bonuses/projectile_object.h"
#include "game/core/object_pooler.h"
#include "game/mission/game_entity.h"
#include "game/presentation/audio_manager.h"

namespace {

std::string Lower(std::string_view name) {
    std::string text(name);
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

}  // namespace

void WeaponsController::Awake() {
    entity = GetComponent<GameEntity>();
}

void WeaponsController::SpawnProjectile(ProjectileType type) {
    for (const ScriptableProjectile& data : projectiles) {
        // The first entry of the type wins; later entries of the same type are not reached.
        if (data.type == type) {
            if (GetGameObject().ActiveInHierarchy()) {
                StartRoutine(StartSpawning(data));
            }
            return;
        }
    }
    engine::Debug::LogError("The weapons have no projectile of type " +
                            std::string(ProjectileTypeName(type)) + "; nothing is fired.");
}

// The settings are taken by value because the routine outlives the call that started it and must
// not depend on the list staying unchanged.
engine::Routine WeaponsController::StartSpawning(ScriptableProjectile data) {
    const std::string name = Lower(ProjectileTypeName(data.type));
    for (int volley = 0; volley < data.projectilesToSpawn; ++volley) {
        AudioManager::PlaySound(name);
        for (engine::Transform* mount : weaponsSpawnPositions) {
            engine::GameObject* object =
                ObjectPooler::SharedInstance != nullptr
                    ? ObjectPooler::SharedInstance->GetPooledObject(data.indexInPool)
                    : nullptr;
            // An exhausted pool or an unset mount costs only that mount's shot; the other mounts
            // still fire.
            if (object == nullptr || mount == nullptr) {
                continue;
            }
            object->GetTransform().SetPosition(mount->Position());
            // Activation comes before the launch, so the projectile's enabling code has run when
            // Shoot sets its velocity.
            object->SetActive(true);
            if (auto* projectile = object->GetComponent<ProjectileObject>()) {
                // Read anew for each shot, so later volleys follow the ship's current direction;
                // without a ship entity the shot goes straight up.
                const engine::Vec3 direction =
                    entity != nullptr ? entity->Direction : engine::Vec3{0.0f, 1.0f, 0.0f};
                projectile->Shoot(GetTransform().Rotation(), direction);
            }
            BonusEvents::OnProjectileFired.Invoke(name);
        }
        // Three volleys at 0.2 seconds start at about 0, 0.2 and 0.4; the routine also waits after
        // the last one.
        co_await engine::Seconds{data.spawnVelocity};
    }
}
