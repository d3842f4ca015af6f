/*
 * Runs one scene load at a time, from the request to the end of the fade. A set `operation` means
 * loading; Finish clears it and fills `fadeLeft`, which Update then counts down until the screen
 * is hidden. LoadScene, Update and Finish all pass progress through Report, which keeps it rising.
 */
#include "engine/app/scene_loader.h"

#include "engine/app/loading_screen.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/event_system.h"

namespace engine {

SceneLoader::SceneLoader() = default;

SceneLoader::~SceneLoader() = default;

LoadingScreen& SceneLoader::Screen() {
    if (!screen) {
        screen = std::make_unique<LoadingScreen>(GetGameObject().GetScene().GetWorld());
    }
    return *screen;
}

bool SceneLoader::LoadScene(const std::string& sceneName) {
    World& world = GetGameObject().GetScene().GetWorld();
    if (operation) {
        Debug::LogError("SceneLoader: \"" + loadingName + "\" is still loading; \"" + sceneName +
                        "\" was not loaded (wait for OnLoaded before loading another scene)");
        return false;
    }
    if (!world.Scenes().HasScene(sceneName)) {
        Debug::LogError("SceneLoader: no scene called \"" + sceneName +
                        "\" is registered; register it with SceneManager::RegisterScene before "
                        "loading it");
        return false;
    }
    operation = world.Scenes().LoadSceneAsync(sceneName);
    if (!operation) {
        return false;
    }
    loadingName = sceneName;
    // Below any real progress, so that a first report of 0 passes the rising check in Report and
    // reaches the listeners.
    reported = -1.0f;
    fadeLeft = 0.0f;
    Screen().Show();
    BlockInput(true);
    completedSubscription = operation->OnCompleted.Subscribe([this] { Finish(); });
    Report(operation->Progress());
    return true;
}

void SceneLoader::Report(float progress) {
    progress = Mathf::Clamp01(progress);
    if (progress <= reported) {
        return;
    }
    reported = progress;
    Screen().SetProgress(progress);
    OnProgress.Invoke(progress);
}

void SceneLoader::Finish() {
    if (!operation) {
        return;
    }
    completedSubscription.Reset();
    // Cleared before OnLoaded is raised, so a listener there can call LoadScene again without
    // being refused.
    operation.reset();
    Report(1.0f);
    BlockInput(false);
    fadeLeft = FADE_SECONDS;
    // A copy, because a listener that starts another load overwrites `loadingName` during the
    // call.
    std::string name = loadingName;
    OnLoaded.Invoke(name);
}

void SceneLoader::Update() {
    if (operation) {
        Report(operation->Progress());
        return;
    }
    if (fadeLeft > 0.0f) {
        // Real time keeps the fade running when game time is slowed or paused. With 0.15 of the
        // 0.25 seconds left, the opacity is 0.6.
        fadeLeft -= Time::UnscaledDeltaTime();
        if (fadeLeft <= 0.0f) {
            Screen().Hide();
        } else {
            Screen().SetAlpha(fadeLeft / FADE_SECONDS);
        }
    }
}

void SceneLoader::BlockInput(bool blocked) {
    EventSystem::Of(GetGameObject().GetScene().GetWorld()).SetInputBlocked(blocked);
}

void SceneLoader::OnDestroy() {
    // Destroyed in mid-load, Finish will not run, so the input block has to be lifted here.
    if (operation) {
        completedSubscription.Reset();
        operation.reset();
        BlockInput(false);
    }
    // Tests the pointer rather than calling Screen(), which would create a screen just to hide it.
    if (screen) {
        screen->Hide();
    }
}

}  // namespace engine
