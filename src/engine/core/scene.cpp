/*
 * Owns a tree of game objects through its roots and keeps the components to call each frame or to
 * start. MarkLoaded activates the roots that are switched on; Unload deactivates them, ends their
 * lives and then frees everything. The call lists and the start queue hold plain pointers, so a
 * component has to be unregistered before it is destroyed, except during teardown, when the lists
 * are emptied first.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <functional>

#include "engine/core/component.h"

namespace engine {

Scene::Scene(World& owner, std::string sceneName) : world(&owner), name(std::move(sceneName)) {}

Scene::~Scene() {
    Unload();
}

GameObject* Scene::CreateGameObject(std::string objectName, GameObject* parent, bool active) {
    auto object = std::make_unique<GameObject>(*this, std::move(objectName));
    GameObject* raw = object.get();
    // Created inactive and switched on afterwards, so that the object is fully placed in
    // the hierarchy before anything wakes.
    raw->SetActive(false);
    if (parent) {
        parent->AdoptChild(std::move(object));
        // A parent from another scene draws the new object into its own.
        if (&parent->GetScene() != this) {
            raw->MoveToScene(parent->GetScene());
        }
    } else {
        NoteStructureChanged();
        roots.push_back(std::move(object));
    }
    if (active) {
        raw->SetActive(true);
    }
    return raw;
}

GameObject* Scene::Find(const std::string& path) const {
    auto slash = path.find('/');
    std::string rootName = path.substr(0, slash);
    for (const auto& root : roots) {
        if (root->GetName() == rootName) {
            if (slash == std::string::npos) {
                return root.get();
            }
            // Roots may share a name, so a miss goes on to the next one. For "A/B/C", roots named
            // "A" are asked for "B/C".
            if (GameObject* found = root->Find(path.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

GameObject* Scene::FindObject(const std::string& objectName) const {
    std::function<GameObject*(GameObject*)> search = [&](GameObject* o) -> GameObject* {
        // An inactive object hides its whole subtree. Otherwise the search is depth first, with a
        // parent matched before its children.
        if (!o->ActiveSelf()) {
            return nullptr;
        }
        if (o->GetName() == objectName) {
            return o;
        }
        for (const auto& child : o->Children()) {
            if (GameObject* found = search(child.get())) {
                return found;
            }
        }
        return nullptr;
    };
    for (const auto& root : roots) {
        if (GameObject* found = search(root.get())) {
            return found;
        }
    }
    return nullptr;
}

void Scene::MarkLoaded() {
    if (loaded) {
        return;
    }
    // Set before activation, so a nested call returns at once instead of activating the roots
    // again.
    loaded = true;
    // Activation may add or move roots, which would upset a walk over `roots` itself.
    std::vector<GameObject*> snapshot;
    for (const auto& root : roots) {
        snapshot.push_back(root.get());
    }
    for (GameObject* root : snapshot) {
        // Checked at its turn, because activating an earlier root may have switched this one off,
        // given it a parent or moved it.
        if (root->ActiveSelf() && root->Parent() == nullptr && &root->GetScene() == this) {
            root->Activate();
        }
    }
}

void Scene::Unload() {
    if (tearingDown) {
        return;
    }
    if (loaded) {
        std::vector<GameObject*> snapshot;
        for (const auto& root : roots) {
            snapshot.push_back(root.get());
        }
        // All roots are deactivated before the first one ends its life, so no root is deactivated
        // after another has ended.
        for (GameObject* root : snapshot) {
            if (root->ActiveSelf()) {
                root->Deactivate();
            }
        }
        for (GameObject* root : snapshot) {
            root->EndLife();
        }
    }
    // From here Register, Unregister and a nested Unload do nothing, so destroying the roots
    // cannot touch the lists being emptied.
    tearingDown = true;
    pendingStarts.clear();
    for (auto& list : callers) {
        list.clear();
    }
    roots.clear();
    extensions.clear();
    loaded = false;
    tearingDown = false;
}

void Scene::Register(Component* component) {
    if (tearingDown) {
        return;
    }
    for (uint8_t call : FRAME_CALL_KINDS) {
        // A component joins one list per bit set. Unregister reads the same bits, so they must not
        // change in between or an entry stays behind.
        if (component->FrameCalls() & call) {
            callers[CallerList(call)].push_back(component);
        }
    }
}

void Scene::Unregister(Component* component) {
    if (tearingDown) {
        return;
    }
    for (uint8_t call : FRAME_CALL_KINDS) {
        if (component->FrameCalls() & call) {
            auto& list = callers[CallerList(call)];
            auto it = std::find(list.begin(), list.end(), component);
            if (it != list.end()) {
                list.erase(it);
            }
        }
    }
    // A component that leaves before its start has run must not be started from the queue.
    std::erase(pendingStarts, component);
}

void Scene::QueueStart(Component* component) {
    pendingStarts.push_back(component);
}

void Scene::RunPendingStarts() {
    // A Start may wake more components; run until nothing is left waiting.
    for (int round = 0; round < 16 && !pendingStarts.empty(); ++round) {
        std::vector<Component*> batch;
        // Swapping leaves the queue empty for starts added meanwhile, which run in the next round.
        // After 16 rounds the rest wait for the next call.
        batch.swap(pendingStarts);
        for (Component* component : batch) {
            component->RunStart();
        }
    }
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> root) {
    NoteStructureChanged();
    roots.push_back(std::move(root));
}

std::unique_ptr<GameObject> Scene::ReleaseRoot(GameObject* root) {
    auto it =
        std::find_if(roots.begin(), roots.end(), [&](const auto& r) { return r.get() == root; });
    // Null tells the caller that the object is not a root of this scene.
    if (it == roots.end()) {
        return nullptr;
    }
    NoteStructureChanged();
    // Ownership moves out first, as erasing a filled slot would destroy the object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots.erase(it);
    return owned;
}

}  // namespace engine
