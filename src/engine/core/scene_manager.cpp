/*
 * Runs scene loads one at a time, driven by repeated calls to Advance. A request becomes a Loading
 * record, held as the current load or at the end of a queue. Advance first runs the builder, then
 * one build step per call, and passes to Activate when no steps are left. The old active scene
 * stays up during the whole build and is unloaded just before the new one wakes; the persistent
 * scene stands outside this cycle.
 */
#include "engine/core/scene_manager.h"

#include "engine/core/debug.h"

namespace engine {

SceneManager::SceneManager(World& owner)
    : world(&owner), persistent(std::make_unique<Scene>(owner, "DontDestroyOnLoad")) {
    persistent->MarkLoaded();
}

SceneManager::~SceneManager() {
    UnloadAll();
}

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
    builders[std::move(name)] = std::move(builder);
}

bool SceneManager::HasScene(const std::string& name) const {
    return builders.count(name) > 0;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!HasScene(name)) {
        Debug::LogError("no scene called \"" + name + "\" is registered");
        return nullptr;
    }
    auto load = std::make_unique<Loading>();
    load->operation = std::make_shared<AsyncOperation>(name);
    auto operation = load->operation;
    // A request made during a load waits its turn, so its operation stays at progress 0 until the
    // loads ahead of it are activated.
    if (loading) {
        queued.push_back(std::move(load));
    } else {
        loading = std::move(load);
    }
    return operation;
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    if (!LoadSceneAsync(name)) {
        return false;
    }
    // Activate moves the next queued load into `loading`, so this loop drains the whole queue, and
    // loads requested earlier become active on the way.
    while (loading) {
        Advance();
    }
    return true;
}

void SceneManager::Advance() {
    if (!loading) {
        return;
    }
    Loading& load = *loading;
    if (!load.built) {
        // First frame of the load: run the builder, which lays out the steps.
        load.scene = std::make_unique<Scene>(*world, load.operation->SceneName());
        load.build = std::make_unique<SceneBuild>(*load.scene);
        builders[load.operation->SceneName()](*load.build);
        load.built = true;
    } else if (load.nextStep < load.build->StepCount()) {
        load.build->Step(load.nextStep)();
        ++load.nextStep;
    }
    size_t total = load.build->StepCount();
    float share = total == 0 ? 1.0f : static_cast<float>(load.nextStep) / static_cast<float>(total);
    // Building fills the first 0.9 and Finish sets the rest. With 4 steps, the builder's call
    // reports 0 and the next ones 0.225, 0.45, 0.675 and 0.9.
    load.operation->SetProgress(0.9f * share);
    if (load.nextStep >= total) {
        Activate();
    }
}

void SceneManager::Activate() {
    std::unique_ptr<Loading> finished = std::move(loading);
    if (active) {
        OnSceneUnloading.Invoke(*active);
        active->Unload();
        active.reset();
    }
    active = std::move(finished->scene);
    active->MarkLoaded();
    // The next load is in place before the callbacks below run, so a load requested from one of
    // them queues behind it.
    if (!queued.empty()) {
        loading = std::move(queued.front());
        queued.erase(queued.begin());
    }
    finished->operation->Finish();
    OnSceneLoaded.Invoke(*active);
}

void SceneManager::DontDestroyOnLoad(GameObject* root) {
    if (!root || root->Parent() != nullptr) {
        Debug::LogError("only root objects can be kept across scene loads");
        return;
    }
    Scene& from = root->GetScene();
    if (&from == persistent.get()) {
        return;
    }
    // Ownership passes through `owned`, so the object survives the hand-over and `root` stays
    // usable below.
    std::unique_ptr<GameObject> owned = from.ReleaseRoot(root);
    if (!owned) {
        return;
    }
    root->MoveToScene(*persistent);
    persistent->AdoptRoot(std::move(owned));
    if (!from.IsLoaded() && root->ActiveSelf()) {
        root->Activate();  // taken out of a scene still being built: wake it now
    }
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> scenes{persistent.get()};
    if (active) {
        scenes.push_back(active.get());
    }
    return scenes;
}

// Pending loads are dropped without Finish, and OnSceneUnloading is not raised here. The
// persistent scene is emptied, but the Scene itself stays.
void SceneManager::UnloadAll() {
    queued.clear();
    loading.reset();
    if (active) {
        active->Unload();
        active.reset();
    }
    if (persistent) {
        persistent->Unload();
    }
}

}  // namespace engine
