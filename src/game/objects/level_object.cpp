/*
 * Runs the life cycle of a placed object. Once a record is stored, Initialize places the object
 * and sets a timer for EnableObject, which activates it; OnEnable then attaches it to its parent
 * and starts the visibility checks. A failed check deactivates it, and OnDisable either sets a
 * timer back to Initialize or resets the count of appearances. An override of one of these steps
 * has to call the base version, or the cycle breaks there.
 */
#include "game/objects/level_object.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/data_manager.h"
#include "game/data/config_lookup.h"
#include "game/objects/level_object_registry.h"
#include "game/objects/object_behaviour.h"
#include "game/presentation/audio_manager.h"

namespace {

constexpr const char* ENABLE_OBJECT = "EnableObject";
constexpr const char* INITIALIZE = "Initialize";
constexpr const char* CHECK_IF_OUT_OF_VIEW = "CheckIfOutOfView";

/// A colour still at its creation value: every component 0.
bool IsAllZero(const engine::Color& c) {
    // Doubles as the mark for "not set yet", which lets SetColors keep a colour it has already
    // filled.
    return c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a < 1e-10f;
}

/// A scale from a value list: the template's when no entry is positive, else the value or a
/// draw in the range.
float ScaleFrom(const std::vector<float>& list, float current) {
    bool anyPositive = false;
    for (float value : list) {
        anyPositive = anyPositive || value > 0.0f;
    }
    if (!anyPositive) {
        return current;
    }
    // Two or more entries form a range from the first two: {0.8, 1.2} draws between them and {1.5}
    // gives 1.5, while {0} or an empty list has already returned the current scale.
    return list.size() > 1 ? engine::Random::Range(list[0], list[1]) : list[0];
}

}  // namespace

void LevelObject::FindParts() {
    if (partsFound) {
        return;
    }
    partsFound = true;
    rbody = GetComponent<engine::Rigidbody2D>();
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
    mainCamera = engine::Camera::Main();
    animator = GetGameObject().GetComponentInChildren<engine::Animator>(true);
}

void LevelObject::Awake() {
    FindParts();
    // The record may have arrived while the scene was still being built, before its camera.
    mainCamera = engine::Camera::Main();
}

void LevelObject::OnEnable() {
    if (!data) {
        return;
    }
    SetParent();
    // An object without a sprite, or with keepEnabled set, gets no checks and stays until
    // something else deactivates it.
    if (spriteRenderer != nullptr && !data->keepEnabled) {
        InvokeRepeating(CHECK_IF_OUT_OF_VIEW, CHECK_DELAY, CHECK_REPEAT_RATE,
                        [this] { CheckIfOutOfView(); });
    }
}

void LevelObject::OnDisable() {
    // Has to come before the Invoke below, as it would cancel the respawn timer too.
    CancelInvoke();
    if (rbody != nullptr && rbody->BodyType() != engine::RigidbodyType2D::Static) {
        rbody->SetVelocity({0.0f, 0.0f});
    }
    if (CanRespawns()) {
        // Half the drawn delay is waited here, and Initialize then adds the initial delay:
        // respawnDelay {4} and initialDelay {1} bring the object back after 2 + 1 = 3 seconds. The
        // call is virtual, so a gate also resets its generators.
        Invoke(INITIALIZE, SetDelay(data->respawnDelay) * 0.5f, [this] { Initialize(); });
    } else {
        spawns = 0;
    }
}

void LevelObject::Initialize(const Quorvell::Data::LevelObjectData& record) {
    data = record;
    id = record.id;
    // Cleared first, so that a type without settings does not keep those of an earlier record.
    settings.reset();
    if (const Quorvell::Data::ObjectsSettingsData* found =
            Quorvell::Data::ConfigLookup::FindObjectsSettings(
                DataManager::GameData.mission.objectsSettings, record.type)) {
        settings = *found;
    }
    Initialize();
}

void LevelObject::Initialize() {
    FindParts();
    if (!data) {
        return;
    }
    if (data->type != "gate") {
        engine::Transform& transform = GetTransform();
        const engine::Vec2 position = GetSpawnPosition();
        transform.SetLocalPosition({position.x, position.y, 0.0f});
        transform.SetRotation(GetRotation());
        const engine::Vec2 scale = GetLocalScale();
        transform.SetLocalScale({scale.x, scale.y, 0.0f});
    }
    const float delay = SetDelay(data->initialDelay);
    SetColors();
    InitializeAll();
    // Registers once, although Initialize runs again for each respawn. With no active registry the
    // flag stays false and the next run tries again.
    if (!initialized && LevelObjectRegistry::Active != nullptr) {
        LevelObjectRegistry::Active->AddLevelObject(this);
        initialized = true;
    }
    Invoke(ENABLE_OBJECT, delay, [this] { EnableObject(); });
}

void LevelObject::SetColors() {
    if (!settings) {
        return;
    }
    if (!settings->normalColor.empty() && IsAllZero(normalColor)) {
        normalColor = engine::Color::ParseHtml(settings->normalColor);
    }
    if (!settings->alertColor.empty() && IsAllZero(alertColor)) {
        alertColor = engine::Color::ParseHtml(settings->alertColor);
    }
}

void LevelObject::InitializeAll() {
    for (ObjectBehaviour* behaviour : GetGameObject().GetComponents<ObjectBehaviour>()) {
        behaviour->Initialize();
    }
}

engine::Vec2 LevelObject::GetSpawnPosition() const {
    if (!data) {
        return {0.0f, 0.0f};
    }
    const Quorvell::Data::Vector2 position = data->transform.Position();
    return {position.x, position.y};
}

engine::Quaternion LevelObject::GetRotation() const {
    float z = GetTransform().EulerAngles().z;
    if (data) {
        const std::vector<float>& rotZ = data->transform.rotZ;
        if (rotZ.size() == 1) {
            z = rotZ[0];
        } else if (rotZ.size() > 1) {
            z = engine::Random::Range(rotZ[0], rotZ[1]);
        }
    }
    return engine::Quaternion::EulerZ(z);
}

engine::Vec2 LevelObject::GetLocalScale() const {
    const engine::Vec3 current = GetTransform().LocalScale();
    if (!data) {
        return {current.x, current.y};
    }
    return {ScaleFrom(data->transform.scaleX, current.x),
            ScaleFrom(data->transform.scaleY, current.y)};
}

void LevelObject::SetParent() {
    if (!data || data->childOf.empty() || LevelObjectRegistry::Active == nullptr) {
        return;
    }
    for (LevelObject* other : LevelObjectRegistry::Active->GetLevelObjects()) {
        if (other != nullptr && other->Id() == data->childOf) {
            engine::Transform* target = other->parentForChildren != nullptr
                                            ? other->parentForChildren
                                            : &other->GetTransform();
            // A record that names its own id could otherwise make the object its own parent.
            if (target != &GetTransform()) {
                GetTransform().SetParent(target, true);
            }
            return;
        }
    }
}

float LevelObject::SetDelay(const std::vector<float>& delayData) {
    if (delayData.empty()) {
        return 0.0f;
    }
    if (delayData.size() == 1) {
        return delayData[0];
    }
    return engine::Random::Range(delayData[0], delayData[1]);
}

void LevelObject::EnableObject() {
    ++spawns;
    GetGameObject().SetActive(true);
}

bool LevelObject::CanRespawns() const {
    // With 2 allowed, the first disabling sees 1 < 2 and respawns, the second sees 2 < 2 and
    // stops. A limit of 0 still permits the first appearance, as Initialize does not ask here.
    return data && data->spawns > 0 && spawns < data->spawns;
}

void LevelObject::CheckIfOutOfView() {
    if (spriteRenderer == nullptr) {
        return;
    }
    // The camera may not have existed at the last lookup, so it is sought again; while there is
    // none, the object stays.
    if (!mainCamera) {
        mainCamera = engine::Camera::Main();
    }
    if (mainCamera && !spriteRenderer->IsVisibleFrom(*mainCamera)) {
        // Deactivating leads to OnDisable, which ends these repeated checks and decides on the
        // respawn.
        GetGameObject().SetActive(false);
    }
}

void LevelObject::PlayAudio() {
    if (audioSource != nullptr) {
        audioSource->Play();
    }
}

void LevelObject::PlayAlertSound() {
    if (audioSource != nullptr) {
        PlayAudio();
    } else {
        AudioManager::PlaySound("alert");
    }
}

void LevelObject::StopAudio() {
    if (audioSource != nullptr) {
        audioSource->Stop();
    }
}
