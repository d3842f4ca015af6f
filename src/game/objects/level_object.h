#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/quaternion.h"
#include "engine/core/transform.h"
#include "engine/core/vec2.h"
#include "engine/render/sprite.h"
#include "game/data/level_object_data.h"
#include "game/data/objects_settings_data.h"

namespace engine {
class Animator;
class AudioSource;
class Camera;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

/// The base of every object a level places on the field: it turns one stored record into a
/// live object (placed, delayed, activated, registered with the mission), hides it once it
/// leaves the view, brings it back while appearances remain, and holds its configured colours.
class LevelObject : public engine::Component {
public:
    /// Seconds before the first out-of-view check of an appearance.
    static constexpr float CHECK_DELAY = 2.0f;
    /// Seconds between out-of-view checks.
    static constexpr float CHECK_REPEAT_RATE = 0.5f;

    /// Scene setting: where objects naming this one in `childOf` are attached (null: here).
    engine::Transform* parentForChildren = nullptr;
    /// Scene setting: the alert sound, or null.
    engine::AudioSource* audioSource = nullptr;
    /// Scene setting: the picture the editor shows for a switch placed enabled.
    engine::SpritePtr altSprite;
    /// Scene setting: the index of this template's kind in the object pool.
    int indexInPool = 0;

    /// The object's id from its record; switch targets and `childOf` name it.
    const std::string& Id() const { return id; }
    /// The kind's pool index.
    int IndexInPool() const { return indexInPool; }
    /// Appearances allowed by the record (0 without one).
    int SpawnsMax() const { return data ? data->spawns : 0; }
    /// Appearances since the count was last reset.
    int Spawns() const { return spawns; }
    /// The record the object was built from, or null.
    const Quorvell::Data::LevelObjectData* Data() const { return data ? &*data : nullptr; }
    /// The configuration of this object's type, or null.
    const Quorvell::Data::ObjectsSettingsData* Settings() const {
        return settings ? &*settings : nullptr;
    }
    /// The colour of the normal state (all zero until set).
    engine::Color NormalColor() const { return normalColor; }
    /// The colour of the alert state (all zero until set).
    engine::Color AlertColor() const { return alertColor; }
    /// True once the object has registered with the mission controller.
    bool IsInitialized() const { return initialized; }

    /// Finds the renderer, animator, body and camera.
    void Awake() override;
    /// Attaches to its parent object and starts the out-of-view checks.
    void OnEnable() override;
    /// Cancels its timers, stops its body and schedules the next appearance if any remain.
    void OnDisable() override;

    /// Stores `record`, finds the type's settings, then places and schedules the object.
    void Initialize(const Quorvell::Data::LevelObjectData& record);
    /// Places the object and schedules its appearance; also the respawn entry point.
    virtual void Initialize();
    /// Fills the normal and alert colours from the settings (once per object).
    virtual void SetColors();
    /// Toggles the object (a switch aims at it); nothing in the base.
    virtual void Switch() {}

    /// (Re)starts every behaviour on the object.
    void InitializeAll();
    /// The record's position, drawn from its ranges, world units.
    engine::Vec2 GetSpawnPosition() const;
    /// The current rotation with z from the record (kept when the record has none).
    engine::Quaternion GetRotation() const;
    /// The template's scale with x and y from the record where it gives positive values.
    engine::Vec2 GetLocalScale() const;
    /// Attaches the object to the one named by the record's `childOf`, keeping its world pose.
    void SetParent();
    /// A delay in seconds from a value list: 0 when empty, the value, or a draw in the range.
    static float SetDelay(const std::vector<float>& delayData);
    /// Counts an appearance and activates the object.
    void EnableObject();
    /// True while appearances remain.
    bool CanRespawns() const;
    /// Hides the object when the camera no longer sees its sprite.
    void CheckIfOutOfView();
    /// Plays the alert sound when set.
    void PlayAudio();
    /// Stops the alert sound when set.
    void StopAudio();
    /// The alert sound: the object's own when set, else the named sound "alert".
    void PlayAlertSound();

protected:
    /// Finds the object's own parts (idempotent; records may arrive before Awake).
    void FindParts();

    std::string id;
    int spawns = 0;
    std::optional<Quorvell::Data::LevelObjectData> data;
    engine::SpriteRenderer* spriteRenderer = nullptr;
    engine::Animator* animator = nullptr;
    engine::Rigidbody2D* rbody = nullptr;
    std::optional<Quorvell::Data::ObjectsSettingsData> settings;
    engine::Color normalColor{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Color alertColor{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Handle<engine::Camera> mainCamera;
    bool initialized = false;

private:
    bool partsFound = false;
};
