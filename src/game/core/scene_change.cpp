/*
 * Routes scene changes through a scene loader found in the loaded scenes, or straight to the scene
 * manager when there is none. Both methods look up the world and the loader afresh on each call,
 * so nothing is held between scenes; without a world, loading does nothing and the loading screen
 * counts as hidden.
 */
#include "game/core/scene_change.h"

#include <string>

#include "engine/app/loading_screen.h"
#include "engine/app/scene_loader.h"
#include "engine/core/debug.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "game/core/mission_selection.h"

namespace {

// Returns the first loader in the order of the loaded scenes, or null.
engine::SceneLoader* FindLoader(engine::SceneManager& scenes) {
    for (engine::Scene* scene : scenes.LoadedScenes()) {
        if (auto* loader = scene->FindObjectOfType<engine::SceneLoader>()) {
            return loader;
        }
    }
    return nullptr;
}

}  // namespace

void SceneChange::LoadScene(Const::Scene scene) {
    engine::World* world = engine::World::Current();
    if (world == nullptr) {
        return;
    }
    engine::SceneManager& scenes = world->Scenes();
    const std::string name(Const::SceneName(scene));
    // Must be noted before loading starts, while the scene being left is still the active one.
    MissionSelection::FromEditor =
        scenes.ActiveSceneName() == std::string(Const::SceneName(Const::Scene::Editor));
    if (engine::SceneLoader* loader = FindLoader(scenes)) {
        loader->LoadScene(name);
        return;
    }
    engine::Debug::LogWarning("Don't have any scene loader in this scene.");
    scenes.LoadSceneAsync(name);
}

bool SceneChange::LoadingScreenShown() {
    engine::World* world = engine::World::Current();
    if (world == nullptr) {
        return false;
    }
    engine::SceneLoader* loader = FindLoader(world->Scenes());
    return loader != nullptr && loader->Screen().IsShown();
}
