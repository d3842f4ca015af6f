/*
 * Builds a complete mission scene in a headless world for tests to derive from. SetUp installs the
 * engine systems, a store and settings in a temporary folder and a signed-in player, and fills
 * `config` and `level` with defaults. LoadMission hands those two to the game's static holders and
 * loads the scene, during which Build creates the objects and refills the pointer members. Game
 * time moves only through Frames, RunUntil and the pointer helpers, so a test decides how far it
 * gets. TearDown unloads the scene before the services under it go away.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/input/pointer_event.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/default_controls.h"
#include "engine/ui/slider.h"
#include "game/auth/auth_manager.h"
#include "game/core/data_manager.h"
#include "game/core/object_pooler.h"
#include "game/core/player_prefs_manager.h"
#include "game/data/game_data.h"
#include "game/mission/arrows_spawner.h"
#include "game/mission/fuel_bar.h"
#include "game/mission/fuel_controller.h"
#include "game/mission/game_manager.h"
#include "game/mission/input_manager.h"
#include "game/mission/levels_manager.h"
#include "game/mission/mission_events.h"
#include "game/mission/pause_manager.h"
#include "game/mission/rewards_panel.h"
#include "game/mission/scriptable_objects_map.h"
#include "game/mission/spaceship.h"
#include "game/objects/arrow.h"
#include "game/objects/asteroid.h"
#include "game/objects/planet.h"
#include "game/progress/message_box.h"
#include "game/support/mission_holders.h"
#include "services/docdb/document_store.h"
#include "services/docdb/embedded_document_store.h"
#include "services/settings/settings_store.h"
#include "services/settings/temp_folder.h"

namespace mission_test {

/// A mission scene in a headless world, built like the game's: a camera, the pool, the
/// object-type map, the pointer input, the arrow spawner, the fuel bar, the ship, the
/// controller and its panels. Tests change `config`, `level` and the switches below, call
/// LoadMission() and then drive frames and the pointer.
class MissionFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 0.02f;  // one physics step per frame
    static constexpr int SHIP_LAYER = 8;
    static constexpr int ARROW_LAYER = 9;
    static constexpr int OBSTACLE_LAYER = 10;
    static constexpr int PLANET_LAYER = 12;
    // Pool indices, the order of the pool's kinds.
    static constexpr int ARROWS = 0;
    static constexpr int EXPLOSIONS = 1;
    static constexpr int PLANETS = 2;
    static constexpr int ASTEROIDS = 3;
    // Where the ship waits once it has risen: (0, -8 + 2).
    static constexpr float WAIT_Y = -6.0f;
    static constexpr float PLANET_Y = 6.0f;
    // Drawing the route moves by 0.6 at a time, so each full step of the drag is longer than this
    // spacing.
    static constexpr float SPAWN_DISTANCE = 0.5f;

    void SetUp() override {
        engine::Debug::SetEcho(false);
        input = &static_cast<engine::InputSystem&>(
            world.AddSystem(std::make_unique<engine::InputSystem>()));
        engine::PhysicsSystem::Install(world);
        engine::TweenSystem::Install(world);

        PlayerPrefsManager::SetStore(std::make_shared<services::SettingsStore>(folder.Path()));
        store = std::make_unique<services::EmbeddedDocumentStore>(folder.Path() / "store.db");
        services::DocumentStore::SetDefaultInstance(store.get());

        config = DefaultConfig();
        level = DefaultLevel();
        testing_support::ResetMissionHolders();
        AuthManager::CurrentUser = Quorvell::Data::UserData("Pilot", "anonymous", {});
        AuthManager::CurrentUserId = "pilot-1";
    }

    void TearDown() override {
        // The scene goes first, while the store and settings still exist for components that use
        // them as they are destroyed. The default pointer is cleared before the store itself is,
        // so it never points at a destroyed one.
        world.Scenes().UnloadAll();
        services::DocumentStore::SetDefaultInstance(nullptr);
        store.reset();
        PlayerPrefsManager::SetStore(nullptr);
        testing_support::ResetMissionHolders();
        engine::Debug::SetEcho(true);
    }

    /// Three ships, a tank of 1000 burning 5 every 0.1 s, 15 % back on landing, rewards by
    /// landings 0..3, no trainings (the training counts as completed).
    static Quorvell::Data::GameData DefaultConfig() {
        Quorvell::Data::GameData data;
        data.mission.landings = 3;
        Quorvell::Data::SpaceshipData& ship = data.mission.spaceship;
        ship.speed = 10.0f;
        ship.scale = {1.0f};
        // Start plus initialMove gives the waiting point, -8 + 2 = -6. WAIT_Y repeats that result,
        // so a change to either must be made there too, or drags will miss the ship.
        ship.startingPosition = {0.0f, -8.0f};
        ship.targetDistance = 0.05f;
        ship.initialMove = 2.0f;
        // At 5 units every 0.1 s a full tank lasts 200 steps, or 20 s, and falls to lowLevel after
        // 160 steps, or 16 s. A landing gives back 15 % of 1000, which is 150.
        ship.fuel.total = 1000;
        ship.fuel.consumption = 5;
        ship.fuel.fuelOnLanding = 15;
        ship.fuel.lowLevel = 200;
        data.main.rewards = {{"none", 0, 0}, {"one", 1, 100}, {"two", 2, 200}, {"three", 3, 300}};
        return data;
    }

    /// A record of `type` at (x, y) that stays on the field.
    static Quorvell::Data::LevelObjectData Place(const std::string& type, const std::string& id,
                                                 float x, float y) {
        Quorvell::Data::LevelObjectData record(type, id);
        record.transform.posX = {x};
        record.transform.posY = {y};
        record.keepEnabled = true;
        return record;
    }

    /// A stored level with just the planet at (0, PLANET_Y).
    static Quorvell::Data::LevelData DefaultLevel() {
        Quorvell::Data::LevelData data;
        data.id = 7;
        data.title = "Test flight";
        data.author = "author-1";
        data.levelObjects = {Place("planet", "planet-1", 0.0f, PLANET_Y)};
        return data;
    }

    /// Holds `config`, puts `level` into GameManager::LevelData and loads the mission scene,
    /// then lets the ship rise to its waiting point.
    void LoadMission(bool letShipRise = true) {
        // Old data is dropped before the new config is held. Config and level are taken over at
        // this point, so later changes to them wait for another LoadMission.
        DataManager::ForgetAppData();
        DataManager::HoldGameData(config);
        GameManager::LevelData = level;
        // The builder refers to the fixture, and a later load of "Mission" by the game itself runs
        // it again, with fresh pointers in the members.
        world.Scenes().RegisterScene(
            "Mission", [this](engine::SceneBuild& build) { Build(build.GetScene()); });
        world.Scenes().LoadSceneNow("Mission");
        if (letShipRise) {
            // 30 frames of 0.02 s are 0.6 s of game time. Pass false to get the scene before any
            // frame has run.
            Frames(30);
        }
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Frame(frame);
        }
    }
    /// Runs frames until `done` holds (at most `maxFrames`); database results come from a
    /// worker thread, so each frame also gives it a moment.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 2000) {
        // The condition is tested before each frame, so one that already holds costs no frame, and
        // once more after the last. At 0.02 s a frame, a limit of 400 covers 8 s of game time.
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) {
                return true;
            }
            world.Frame(frame);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done();
    }

    // The pointer, in world units; each call is one frame.
    void Pointer(engine::PointerPhase phase, engine::Vec2 at) {
        // Input arrives in screen coordinates, so the world point goes through the camera; a
        // mission must be loaded. One frame per event keeps each step of a drag separate.
        input->Push({phase, camera->WorldToScreenPoint({at.x, at.y, 0.0f}), 0});
        world.Frame(frame);
    }
    void Press(engine::Vec2 at) { Pointer(engine::PointerPhase::Down, at); }
    void Move(engine::Vec2 at) { Pointer(engine::PointerPhase::Move, at); }
    void Release(engine::Vec2 at) { Pointer(engine::PointerPhase::Up, at); }
    /// Presses at `from` and moves in steps of `step` towards `to` (not released).
    void Drag(engine::Vec2 from, engine::Vec2 to, float step) {
        Press(from);
        const float length = engine::Vec2::Distance(from, to);
        // The cast drops the fraction and the final Move makes up for it: length 1 at step 0.3
        // gives moves at 0.3, 0.6 and 0.9, then one to the end. With `from` equal to `to` the loop
        // is skipped, so the division by length is not reached. `step` must be above zero.
        const int steps = static_cast<int>(length / step);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) * step / length;
            Move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        }
        Move(to);
    }
    /// Draws a route from the waiting ship straight up onto the planet.
    void DrawRouteToPlanet() { Drag({0.0f, WAIT_Y}, {0.0f, PLANET_Y}, 0.6f); }

    /// Active arrows of the current route.
    int ActiveArrows() const {
        // Needs a scene with a spawner. The list can also hold arrows that are switched off, so
        // the flag is tested as well.
        int count = 0;
        for (engine::GameObject* arrow : spawner->Instantiated) {
            count += arrow->ActiveInHierarchy() ? 1 : 0;
        }
        return count;
    }
    engine::Vec2 ShipPosition() const {
        const engine::Vec3 p = ship->GetTransform().Position();
        return {p.x, p.y};
    }
    /// An asteroid of the level's pool, placed by the test.
    engine::GameObject* PutAsteroid(engine::Vec2 at) {
        // Placed before it is activated, so it does not appear at its former position first.
        engine::GameObject* rock = pool->GetPooledObject(ASTEROIDS);
        rock->GetTransform().SetPosition({at.x, at.y, 0.0f});
        rock->SetActive(true);
        return rock;
    }

    Quorvell::Data::GameData config;
    Quorvell::Data::LevelData level;
    int arrowsInPool = 10;
    bool withSpawner = true;  // false: a scene that lacks its arrow spawner
    float frame = FRAME;      // seconds per frame
    int builds = 0;           // mission scenes built so far

    // Members are destroyed in reverse order, so the folder outlives the store, which has its file
    // there.
    testing_support::TempFolder folder;
    std::unique_ptr<services::EmbeddedDocumentStore> store;
    engine::World world;
    engine::InputSystem* input = nullptr;

    // The scene's parts, once loaded.
    engine::Camera* camera = nullptr;
    ObjectPooler* pool = nullptr;
    ArrowsSpawner* spawner = nullptr;
    InputManager* inputManager = nullptr;
    FuelBar* fuelBar = nullptr;
    engine::Slider* fuelSlider = nullptr;
    FuelController* fuel = nullptr;
    Spaceship* ship = nullptr;
    GameManager* manager = nullptr;
    engine::GameObject* panelStart = nullptr;
    engine::GameObject* panelCompleted = nullptr;
    engine::GameObject* panelFailed = nullptr;
    engine::GameObject* equipContainer = nullptr;
    RewardsPanel* rewards = nullptr;

private:
    // Runs on each load of the mission scene and overwrites the pointers above, so a pointer
    // copied from an earlier scene must not be used after a reload. Parts are created before those
    // that refer to them, which puts the GameManager last.
    void Build(engine::Scene& scene) {
        ++builds;
        camera = scene.CreateGameObject("Main Camera")->AddComponent<engine::Camera>();

        engine::GameObject* poolObject = scene.CreateGameObject("Pool");
        pool = poolObject->AddComponent<ObjectPooler>();
        // The order has to match ARROWS, EXPLOSIONS, PLANETS and ASTEROIDS, which are used as
        // indices into this list. The entries point at the templates held by the fixture, which
        // outlive the scene.
        pool->itemsToPool = {{&arrowTemplate, arrowsInPool, true},
                             {&explosionTemplate, 2, true},
                             {&planetTemplate, 1, true},
                             {&asteroidTemplate, 4, true}};

        // The object-type map holds inactive model copies that never play.
        engine::GameObject* models = scene.CreateGameObject("Models", nullptr, false);
        // The map belongs to the fixture but the copies to the scene, so the list is replaced on
        // each build.
        objectsMap.objects = {planetTemplate.Instantiate(scene, models, false),
                              asteroidTemplate.Instantiate(scene, models, false)};

        inputManager = scene.CreateGameObject("Input")->AddComponent<InputManager>();
        if (withSpawner) {
            spawner = scene.CreateGameObject("Arrows")->AddComponent<ArrowsSpawner>();
            spawner->indexInPool = ARROWS;
            spawner->spawnDistance = SPAWN_DISTANCE;
            // A mask with one bit per layer: 1 shifted by 8 is 256, the ship's layer alone.
            spawner->layers = 1u << SHIP_LAYER;
        }

        engine::GameObject* canvas = engine::DefaultControls::CreateCanvas(scene, "Canvas");
        fuelSlider = engine::DefaultControls::CreateSlider(canvas, "Fuel");
        fuelBar = fuelSlider->GetGameObject().AddComponent<FuelBar>();
        fuelBar->slider = fuelSlider;
        panelStart = engine::DefaultControls::CreateElement(canvas, "Start");
        panelStart->SetActive(false);
        panelCompleted = engine::DefaultControls::CreateElement(canvas, "Completed");
        rewards = panelCompleted->AddComponent<RewardsPanel>();
        rewards->textMoney = engine::DefaultControls::CreateText(panelCompleted, "Money", "");
        panelCompleted->SetActive(false);
        panelFailed = engine::DefaultControls::CreateElement(canvas, "Failed");
        panelFailed->AddComponent<engine::CanvasGroup>();
        panelFailed->SetActive(false);
        equipContainer = engine::DefaultControls::CreateElement(canvas, "EquipBonus");

        engine::GameObject* shipObject = scene.CreateGameObject("Spaceship");
        shipObject->SetLayer(SHIP_LAYER);
        auto* body = shipObject->AddComponent<engine::Rigidbody2D>();
        // Without gravity and spin the ship moves only as the game drives it.
        body->SetGravityScale(0.0f);
        body->SetFreezeRotation(true);
        // A trigger reports overlaps without pushing. With the planet's radius of 1 at y = 6,
        // contact begins when the ship's centre reaches 6 - 1 - 0.4 = 4.6.
        shipObject->AddComponent<engine::CircleCollider2D>(0.4f)->SetIsTrigger(true);
        fuel = shipObject->AddComponent<FuelController>();
        fuel->fuelBar = fuelBar;
        ship = shipObject->AddComponent<Spaceship>();
        ship->fuelController = fuel;
        ship->fire = scene.CreateGameObject("Fire", shipObject, false);
        ship->explosionPoolIndex = EXPLOSIONS;

        engine::GameObject* managerObject = scene.CreateGameObject("GameManager");
        // The fields below are filled after AddComponent, so GameManager can use them only in code
        // that runs later than its own creation.
        manager = managerObject->AddComponent<GameManager>();
        manager->objectsMap = &objectsMap;
        manager->panelStartScreen = panelStart;
        manager->panelMissionCompleted = panelCompleted;
        manager->panelMissionFailed = panelFailed;
        manager->containerButtonEquipBonus = equipContainer;
    }

    // Templates are declared after `world` and so destroyed before it; by then TearDown has
    // unloaded the scene whose pool points at them.
    engine::Template arrowTemplate{
        "arrow", [](engine::GameObject& root) {
            root.SetLayer(ARROW_LAYER);
            root.AddComponent<engine::Rigidbody2D>()->SetBodyType(
                engine::RigidbodyType2D::Kinematic);
            root.AddComponent<engine::CircleCollider2D>(0.15f)->SetIsTrigger(true);
            root.AddComponent<Arrow>();
        }};
    engine::Template explosionTemplate{"explosion", [](engine::GameObject&) {}};
    engine::Template planetTemplate{
        "planet", [](engine::GameObject& root) {
            root.SetLayer(PLANET_LAYER);
            root.AddComponent<engine::CircleCollider2D>(1.0f)->SetIsTrigger(true);
            root.AddComponent<Planet>()->indexInPool = PLANETS;
        }};
    engine::Template asteroidTemplate{"asteroid", [](engine::GameObject& root) {
                                          root.SetLayer(OBSTACLE_LAYER);
                                          root.AddComponent<engine::Rigidbody2D>()->SetBodyType(
                                              engine::RigidbodyType2D::Kinematic);
                                          // Unlike the other colliders here this one is not a
                                          // trigger; the ship's own trigger is what keeps the pair
                                          // from pushing each other apart.
                                          root.AddComponent<engine::CircleCollider2D>(0.5f);
                                          root.AddComponent<Asteroid>()->indexInPool = ASTEROIDS;
                                      }};
    ScriptableObjectsMap objectsMap;
};

}  // namespace mission_test
