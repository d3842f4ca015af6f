#include "game/scenes/mission/mission_scene.h"

#include <map>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "game/bonuses/bonus_consumer.h"
#include "game/bonuses/equip_bonuses_panel.h"
#include "game/core/object_pooler.h"
#include "game/editor/publish/proof_recorder.h"
#include "game/mission/arrows_spawner.h"
#include "game/mission/fuel_controller.h"
#include "game/mission/game_manager.h"
#include "game/mission/input_manager.h"
#include "game/mission/levels_manager.h"
#include "game/mission/pause_manager.h"
#include "game/mission/spaceship.h"
#include "game/mission/spaceships_indicator.h"
#include "game/presentation/back_navigation.h"
#include "game/presentation/game_audio.h"
#include "game/progress/message_box.h"
#include "game/progress/training_manager.h"
#include "game/scenes/bonuses/bonus_shop.h"
#include "game/scenes/mission/mission_assets.h"
#include "game/scenes/mission/mission_field.h"
#include "game/scenes/mission/mission_hud.h"
#include "game/scenes/mission/publish_panels.h"
#include "game/scenes/mission/training_panels.h"
#include "game/scenes/templates/mission_layers.h"
#include "game/scenes/templates/ship_bonuses.h"
#include "game/scenes/templates/ship_template.h"
#include "game/scenes/templates/template_registry.h"

namespace {

// Ships shown on the ships bar when no configuration is held.
constexpr int DEFAULT_SHIP_COUNT = 3;

}  // namespace

void MissionScene::Register(engine::World& world) {
    world.Scenes().RegisterScene(NAME, [&world](engine::SceneBuild& build) {
        auto* render = world.GetSystem<engine::RenderSystem>();
        Build(build, render != nullptr ? &render->Sprites() : nullptr);
    });
}

void MissionScene::Build(engine::SceneBuild& build, engine::SpriteCache* sprites) {
    engine::Scene& scene = build.GetScene();
    const TemplateRegistry& registry = TemplateRegistry::Mission();
    MissionLayers::Install();
    // A test flight from the editor runs on a seed of its own and is recorded from its first
    // frame, so that its landing can be replayed as the level's proof.
    ProofRecorder* recorder = nullptr;
    if (GameManager::FromEditor) {
        ProofRecorder::BeginFlight();
        recorder = scene.CreateGameObject("Proof Recorder")->AddComponent<ProofRecorder>();
    }

    // The roots wake in the order they are made: the pool is filled before the controller
    // builds the level, and the controller configures the ship before the ship wakes, so
    // the ship keeps the configured size as its own.
    MissionField::Build(scene, sprites);
    GameAudio::AddAudioManager(scene);
    GameAudio::AddMusicPlayer(scene);

    engine::GameObject* types = scene.CreateGameObject("Object Types", nullptr, false);
    auto* assets = types->AddComponent<MissionAssets>();
    assets->Load(registry, sprites);

    auto* pool = scene.CreateGameObject("Object Pooler")->AddComponent<ObjectPooler>();
    pool->itemsToPool = assets->PoolItems();
    // The level takes its objects from the pool before any of them shows, so each kind needs
    // a copy for every record of that kind, or records would share copies and go missing.
    std::map<std::string, int> records;
    for (const Quorvell::Data::LevelObjectData& record : GameManager::LevelData.levelObjects) {
        ++records[record.type];
    }
    for (ObjectPoolItem& item : pool->itemsToPool) {
        auto found = records.find(item.objectToPool->Name());
        if (found != records.end() && found->second > item.amountToPool) {
            item.amountToPool = found->second;
        }
    }

    engine::GameObject* input = scene.CreateGameObject("Input");
    input->AddComponent<InputManager>();
    auto* spawner = input->AddComponent<ArrowsSpawner>();
    spawner->indexInPool = registry.IndexOf("arrow");
    spawner->spawnDistance = SPAWN_DISTANCE;
    spawner->layers = MissionLayers::PressMask();

    const int ships =
        GameManager::LandingsMax() > 0 ? GameManager::LandingsMax() : DEFAULT_SHIP_COUNT;
    MissionHudParts hud = MissionHud::Build(scene, sprites, ships);

    auto* manager = scene.CreateGameObject("Game Manager")->AddComponent<GameManager>();
    manager->objectsMap = &assets->ObjectsMap();
    manager->containerButtonEquipBonus = hud.bonusContainer;
    manager->panelStartScreen = hud.startScreen;
    manager->panelMissionCompleted = hud.completedScreen;
    manager->panelMissionFailed = hud.failedScreen;
    auto* levels = manager->GetGameObject().AddComponent<LevelsManager>();
    manager->loadRandomLevel = levels->LoadRandomLevelAction();

    Spaceship* ship = ShipTemplate::Build(scene, sprites, registry.IndexOf("explosion"));
    if (ship->fuelController != nullptr) {
        ship->fuelController->fuelBar = hud.fuelBar;
    }
    hud.shipsIndicator->spaceship = ship;

    // The back key pauses the flight; on the pause menu it resumes, on a result screen it
    // goes to the main menu.
    auto* back = hud.canvas->AddComponent<BackNavigation>();
    engine::Handle<PauseManager> pause(hud.pauseMenu);
    const auto quitLevel = [] {
        if (GameManager* running = GameManager::Running()) {
            running->QuitLevel();
        }
    };
    back->AddPanel(hud.pauseMenu->GetGameObject(), [pause] {
        if (pause) {
            pause->TogglePause();
        }
    });
    back->AddPanel(*hud.completedScreen, quitLevel);
    back->AddPanel(*hud.failedScreen, quitLevel);
    back->onNothingOpen = [pause] {
        if (pause && !PauseManager::GamePaused) {
            pause->TogglePause();
        }
    };
    // A paused flight stands still and its engine falls silent with it; resuming carries the
    // sound on where it was.
    if (ship->audioSource != nullptr) {
        engine::Handle<engine::AudioSource> engineSound(ship->audioSource);
        hud.pauseMenu->OnPause.AddListener([engineSound] {
            if (engineSound) {
                engineSound->Pause();
            }
        });
        hud.pauseMenu->OnResume.AddListener([engineSound] {
            if (engineSound) {
                engineSound->UnPause();
            }
        });
    }
    if (GameManager::FromEditor) {
        PublishPanels::Build(hud.canvas, ship, recorder);
    }
    BonusConsumer* bonuses = ShipBonuses::Add(*ship, TemplateContext{sprites, 0, &registry});
    BonusShop::Wire(bonuses, hud.bonusBar, hud.equipPanel);

    // The training talks through the message box, over everything else on the screen.
    auto* training = manager->GetGameObject().AddComponent<TrainingManager>();
    training->messageBox = TrainingPanels::BuildMessageBox(hud.canvas, sprites);
    training->popupContinueTraining = TrainingPanels::BuildContinuePopup(hud.canvas, training);
    training->containerButtonEquipBonus = hud.bonusContainer;
    training->equipBonusesPanel = hud.equipPanel;
    training->spaceship = ship;
    training->bonusConsumer = bonuses;
    training->gameManager = manager;
    training->levelsManager = levels;
    training->nextFlowDelay = NEXT_FLOW_DELAY;
    // Skipping the training ends the series as its last training does: every training counted,
    // the player's current mission cleared and saved, then the main screen.
    engine::GameObject* skip = hud.pauseMenu->buttonsWrapper->Find("Skip Training");
    if (auto* button = skip != nullptr ? skip->GetComponent<engine::Button>() : nullptr) {
        engine::Handle<TrainingManager> series(training);
        button->OnClick.AddListener([series] {
            if (series) {
                series->CompleteAllTrainings();
            }
        });
    }
}
