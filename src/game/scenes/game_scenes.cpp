/*
 * Connects the scenes to the world's scene manager and fills the hooks behind the main screen's
 * optional buttons. Register hands over build functions to be run later, not finished scenes. The
 * main scene reads the hooks while it is being built, so they have to be set before that, or their
 * buttons are left out.
 */
#include "game/scenes/game_scenes.h"

#include <functional>
#include <string>

#include "engine/app/scene_loader.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "game/core/const.h"
#include "game/core/scene_change.h"
#include "game/menus/main_screen_entries.h"
#include "game/scenes/editor/editor_scene.h"
#include "game/scenes/main/main_scene.h"
#include "game/scenes/main/own_levels_panel.h"
#include "game/scenes/mission/mission_scene.h"

void GameScenes::Register(engine::World& world, const StartSceneSettings& start) {
    EnsureSceneLoader(world);
    engine::SceneManager& scenes = world.Scenes();
    // The settings are captured by value, so the caller's object may go away before the start
    // scene is built.
    scenes.RegisterScene(std::string(Const::SceneName(Const::Scene::Start)),
                         [start](engine::SceneBuild& build) { StartScene::Build(build, start); });
    // The main screen's shop entry opens the bonus shop.
    MainScreenEntries::Shop = &MainScene::BuildShop;
    scenes.RegisterScene(std::string(Const::SceneName(Const::Scene::Main)),
                         [](engine::SceneBuild& build) { MainScene::Build(build); });
    MissionScene::Register(world);
    // The main screen's editor entry opens the level editor.
    MainScreenEntries::Editor = [](engine::GameObject&) {
        return std::function<void()>([] { SceneChange::LoadScene(Const::Scene::Editor); });
    };
    // The player's own levels, each opened in the editor from there.
    MainScreenEntries::OwnLevels = &OwnLevelsPanel::Build;
    EditorScene::Register(world);
}

void GameScenes::EnsureSceneLoader(engine::World& world) {
    engine::Scene& persistent = world.Scenes().PersistentScene();
    // Calling this again adds no second loader once one is found.
    if (persistent.FindObjectOfType<engine::SceneLoader>(true) == nullptr) {
        persistent.CreateGameObject("Scene Loader")->AddComponent<engine::SceneLoader>();
    }
}
