#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/scene.h"

namespace engine {

class World;

/// What a scene builder is given: the scene under construction and a way to split the build
/// into steps that run on successive frames (so a loading screen can show progress).
class SceneBuild {
public:
    explicit SceneBuild(Scene& target) : scene(&target) {}
    /// The scene being built.
    Scene& GetScene() const { return *scene; }
    /// Adds a build step; steps run in order, one per frame.
    void AddStep(std::function<void()> step) { steps.push_back(std::move(step)); }
    /// Number of steps added.
    size_t StepCount() const { return steps.size(); }
    /// The step at `index`.
    const std::function<void()>& Step(size_t index) const { return steps[index]; }

private:
    Scene* scene;
    std::vector<std::function<void()>> steps;
};

/// Builds a named scene.
using SceneBuilder = std::function<void(SceneBuild&)>;

/// Progress of an asynchronous scene load.
class AsyncOperation {
public:
    explicit AsyncOperation(std::string scene) : sceneName(std::move(scene)) {}
    /// The scene being loaded.
    const std::string& SceneName() const { return sceneName; }
    /// Part of the load done, 0..1; never goes down.
    float Progress() const { return progress; }
    /// True once the scene is the active scene.
    bool IsDone() const { return done; }
    /// Raised once when the load is done.
    Event<> OnCompleted;

    // Driven by the scene manager.
    /// Records progress (kept rising).
    void SetProgress(float value) { progress = value > progress ? value : progress; }
    /// Records the end of the load.
    void Finish() {
        progress = 1.0f;
        done = true;
        OnCompleted.Invoke();
    }

private:
    std::string sceneName;
    float progress = 0.0f;
    bool done = false;
};

/// Scenes registered by name; one active scene at a time, plus a persistent scene for objects
/// kept across loads.
class SceneManager {
public:
    explicit SceneManager(World& world);
    ~SceneManager();

    /// Registers how to build the scene called `name`.
    void RegisterScene(std::string name, SceneBuilder builder);
    /// True when a scene of that name is registered.
    bool HasScene(const std::string& name) const;
    /// Starts loading a scene over the coming frames; the old scene ends when the new one is
    /// ready. An unknown name logs an error and returns null.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    /// Builds and activates a scene at once; call it between frames, not from game code.
    bool LoadSceneNow(const std::string& name);
    /// The active scene, or null before the first load.
    Scene* ActiveScene() const { return active.get(); }
    /// The active scene's name, or "" before the first load.
    std::string ActiveSceneName() const { return active ? active->Name() : std::string(); }
    /// The scene of objects kept across loads.
    Scene& PersistentScene() { return *persistent; }
    /// Keeps a root object across scene loads.
    void DontDestroyOnLoad(GameObject* root);
    /// The scenes that run: the persistent one and the active one.
    std::vector<Scene*> LoadedScenes() const;
    /// True while a load is in progress.
    bool IsLoading() const { return static_cast<bool>(loading); }
    /// The load in progress, or null.
    std::shared_ptr<AsyncOperation> CurrentLoad() const {
        return loading ? loading->operation : nullptr;
    }

    /// Raised after a scene became active.
    Event<Scene&> OnSceneLoaded;
    /// Raised before the active scene ends.
    Event<Scene&> OnSceneUnloading;

    /// Advances the load in progress by one step (the frame loop calls this).
    void Advance();
    /// Ends every scene (the world is closing).
    void UnloadAll();

private:
    struct Loading {
        std::shared_ptr<AsyncOperation> operation;
        std::unique_ptr<Scene> scene;
        std::unique_ptr<SceneBuild> build;
        size_t nextStep = 0;
        bool built = false;
    };
    void Activate();

    World* world;
    std::map<std::string, SceneBuilder> builders;
    std::unique_ptr<Scene> persistent;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Loading> loading;
    std::vector<std::unique_ptr<Loading>> queued;
};

}  // namespace engine
