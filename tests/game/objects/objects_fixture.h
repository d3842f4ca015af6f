#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/data_manager.h"
#include "game/core/object_pooler.h"
#include "game/data/level_object_data.h"
#include "game/data/objects_settings_data.h"
#include "game/mission/game_manager.h"
#include "game/mission/mission_events.h"
#include "game/mission/spaceship.h"
#include "game/objects/object_events.h"
#include "game/scenes/templates/mission_layers.h"
#include "game/support/mission_holders.h"

namespace objects_test {

/// A bare mission field: a loaded scene with physics and the mission's layers, a camera at
/// the origin (half height 10, 540 x 960 pixels: the view spans x -5.625..5.625 and
/// y -10..10) and a mission controller with no level, so that objects can register.
class ObjectsTest : public ::testing::Test {
protected:
    static constexpr float STEP = 0.02f;
    static constexpr float HALF_WIDTH = 5.625f;

    void SetUp() override {
        engine::Debug::SetEcho(false);
        engine::Random::InitState(7);
        testing_support::ResetMissionHolders();
        world.Scenes().RegisterScene("Test", [](engine::SceneBuild&) {});
        world.Scenes().LoadSceneNow("Test");
        scene = world.Scenes().ActiveScene();
        engine::PhysicsSystem::Install(world);
        MissionLayers::Install();
        camera = scene->CreateGameObject("Camera")->AddComponent<engine::Camera>();
        manager = scene->CreateGameObject("GameManager")->AddComponent<GameManager>();
        listeners = {
            ObjectEvents::OnAlert.AddListener(
                [this](const std::string& id) { alerts.push_back(id); }),
            ObjectEvents::OnSwitched.AddListener(
                [this](const std::string& from, const std::string& target) {
                    switched.emplace_back(from, target);
                }),
            ObjectEvents::OnObjectDestroyed.AddListener(
                [this](const std::string& id) { destroyed.push_back(id); }),
            MissionEvents::OnShipDestroyed.AddListener(
                [this](const std::string& cause) { losses.push_back(cause); }),
        };
    }
    void TearDown() override {
        ObjectEvents::OnAlert.RemoveListener(listeners[0]);
        ObjectEvents::OnSwitched.RemoveListener(listeners[1]);
        ObjectEvents::OnObjectDestroyed.RemoveListener(listeners[2]);
        MissionEvents::OnShipDestroyed.RemoveListener(listeners[3]);
        GameManager::OnLevelObjectsLoaded.Clear();
        testing_support::ResetMissionHolders();
        engine::Debug::SetEcho(true);
    }

    /// Adds a settings entry for `type` to the configuration.
    static void AddSettings(const std::string& type, float offTime, float alertTime,
                            const std::string& normalColor = "#00FF00",
                            const std::string& alertColor = "#FF0000") {
        Quorvell::Data::ObjectsSettingsData entry;
        entry.id = type;
        entry.offTime = offTime;
        entry.alertTime = alertTime;
        entry.normalColor = normalColor;
        entry.alertColor = alertColor;
        entry.normalHueShift = 10.0f;
        entry.alertHueShift = 200.0f;
        DataManager::GameData.mission.objectsSettings.push_back(entry);
    }

    /// A sprite of `size` world units with no texture (it has bounds but draws nothing).
    static engine::SpritePtr BoxSprite(float size = 1.0f) {
        return std::make_shared<engine::Sprite>("box", nullptr, 100.0f,
                                                static_cast<int>(size * 100.0f),
                                                static_cast<int>(size * 100.0f));
    }

    /// An inactive object, as the pool holds it, with a sprite of one world unit.
    engine::GameObject* MakePooled(const std::string& name, bool withSprite = true,
                                   engine::GameObject* parent = nullptr) {
        engine::GameObject* object = scene->CreateGameObject(name, parent);
        object->SetActive(false);
        if (withSprite) {
            object->AddComponent<engine::SpriteRenderer>()->SetSprite(BoxSprite());
        }
        return object;
    }

    /// A kinematic body on `object`.
    static engine::Rigidbody2D* AddKinematicBody(engine::GameObject* object) {
        auto* body = object->AddComponent<engine::Rigidbody2D>();
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        return body;
    }

    /// A point of a path or a placement at (x, y).
    static Quorvell::Data::TransformData At(float x, float y) {
        Quorvell::Data::TransformData point;
        point.posX = {x};
        point.posY = {y};
        return point;
    }

    /// A record of `type` named `id` placed at (x, y).
    static Quorvell::Data::LevelObjectData Record(const std::string& type, const std::string& id,
                                                  float x = 0.0f, float y = 0.0f) {
        Quorvell::Data::LevelObjectData record(type, id);
        record.transform.posX = {x};
        record.transform.posY = {y};
        return record;
    }

    /// Runs frames of one physics step each for `seconds` of game time.
    void Run(float seconds) {
        const int frames = static_cast<int>(seconds / STEP + 0.5f);
        for (int i = 0; i < frames; ++i) {
            world.Frame(STEP);
        }
    }
    /// Runs single frames until `done` holds or `seconds` pass; the game time it took.
    template <class Pred>
    float RunUntil(Pred done, float seconds) {
        float elapsed = 0.0f;
        while (!done() && elapsed < seconds) {
            world.Frame(STEP);
            elapsed += STEP;
        }
        return elapsed;
    }

    /// A pool whose kind 0 is a bare explosion effect (EXPLOSIONS), made on the field.
    ObjectPooler* MakePool() {
        // The pool fills itself when it wakes: give it its kinds before it is active.
        engine::GameObject* object = scene->CreateGameObject("Pool", nullptr, false);
        pool = object->AddComponent<ObjectPooler>();
        pool->itemsToPool = {{&explosionTemplate, 2, true}};
        object->SetActive(true);
        return pool;
    }
    /// Explosions shown so far (active copies of the pool's effect).
    int ActiveExplosions() const {
        int count = 0;
        for (engine::GameObject* effect : pool->PooledObjects(EXPLOSIONS)) {
            count += effect->ActiveSelf() ? 1 : 0;
        }
        return count;
    }

    /// The player's ship at (x, y), waiting after its first frame (a trigger collider, not
    /// moving); three ships in the fleet.
    Spaceship* MakeShip(float x, float y) {
        engine::GameObject* object = scene->CreateGameObject("Spaceship");
        object->SetLayer(MissionLayers::SPACESHIP);
        auto* body = object->AddComponent<engine::Rigidbody2D>();
        body->SetGravityScale(0.0f);
        body->SetFreezeRotation(true);
        object->AddComponent<engine::CircleCollider2D>(0.3f);
        Spaceship* ship = object->AddComponent<Spaceship>();
        ship->startingPosition = {x, y};
        ship->Lives = 3;
        world.Frame(STEP);
        return ship;
    }
    /// Puts the ship into a flight at (x, y): moving, with a solid collider, standing still.
    static void Fly(Spaceship* ship, float x, float y) {
        ship->StopAllRoutines();
        ship->GetComponent<engine::Collider2D>()->SetIsTrigger(false);
        ship->GetTransform().SetPosition({x, y, 0.0f});
        ship->IsMoving = true;
    }

    static constexpr int EXPLOSIONS = 0;

    // What the objects and the ship told so far: alerting ids, (switch, target) pairs,
    // destroyed ids, and the causes of the ship's losses.
    std::vector<std::string> alerts;
    std::vector<std::pair<std::string, std::string>> switched;
    std::vector<std::string> destroyed;
    std::vector<std::string> losses;

    engine::World world;
    engine::Scene* scene = nullptr;
    ObjectPooler* pool = nullptr;
    engine::Camera* camera = nullptr;
    GameManager* manager = nullptr;

private:
    std::vector<engine::ListenerId> listeners;
    engine::Template explosionTemplate{"explosion", [](engine::GameObject&) {}};
};

}  // namespace objects_test
