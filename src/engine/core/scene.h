#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/change_clock.h"
#include "engine/core/game_object.h"

namespace engine {

class World;
class Component;

/// Per-scene state that an engine part keeps (the physics world, ...); destroyed after the
/// scene's objects.
class SceneExtension {
public:
    virtual ~SceneExtension() = default;
};

/// A set of objects loaded and unloaded together. Objects created while the scene is still
/// being built do not wake until the scene is loaded.
class Scene {
public:
    Scene(World& world, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The scene's name.
    const std::string& Name() const { return name; }
    /// The world running the scene.
    World& GetWorld() const { return *world; }
    /// True once the scene is loaded (its objects are awake); false while being built.
    bool IsLoaded() const { return loaded; }

    /// Creates an object under `parent` (or as a root), active unless told otherwise.
    GameObject* CreateGameObject(std::string objectName, GameObject* parent = nullptr,
                                 bool active = true);
    /// The root objects, in order.
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots; }
    /// A root by name, or an object by path from a root ("Canvas/Panel"); null if none.
    GameObject* Find(const std::string& path) const;
    /// The first active object with this name anywhere in the scene, or null.
    GameObject* FindObject(const std::string& objectName) const;
    /// Every component of type T in the scene (inactive ones only when asked).
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& root : roots) {
            for (T* t : root->GetComponentsInChildren<T>(includeInactive)) {
                out.push_back(t);
            }
        }
        return out;
    }
    /// The first component of type T in the scene, or null.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& root : roots) {
            if (T* t = root->GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }

    /// The scene's extension of type T, created on first use.
    template <class T>
    T& Extension() {
        auto& slot = extensions[std::type_index(typeid(T))];
        if (!slot) {
            slot = std::make_unique<T>(*this);
        }
        return static_cast<T&>(*slot);
    }
    /// The scene's extension of type T if it exists, else null.
    template <class T>
    T* FindExtension() const {
        auto it = extensions.find(std::type_index(typeid(T)));
        return it == extensions.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Driven by the engine.
    /// Wakes every active object (the build is finished).
    void MarkLoaded();
    /// Ends the life of every object and removes them.
    void Unload();
    /// Adds a component to the update lists of the per-frame calls it has.
    void Register(Component* component);
    /// Removes a component from the update lists.
    void Unregister(Component* component);
    /// The registered components that have the per-frame call `call` (one of
    /// Component::FIXED_UPDATE, UPDATE, LATE_UPDATE), in the order registered.
    const std::vector<Component*>& FrameCallers(uint8_t call) const {
        return callers[CallerList(call)];
    }
    /// Asks for a component's Start before its first update.
    void QueueStart(Component* component);
    /// Runs the Start of every component waiting for it.
    void RunPendingStarts();
    /// A count that changes whenever an object changes parent or scene, or an object or
    /// component is added, removed or asked to be destroyed (for caches of lookups).
    uint64_t StructureVersion() const { return structureVersion; }
    /// Notes such a change.
    void NoteStructureChanged() {
        ++structureVersion;
        ChangeClock::Tick();
    }
    /// Takes ownership of a root object.
    void AdoptRoot(std::unique_ptr<GameObject> root);
    /// Gives up ownership of a root object.
    std::unique_ptr<GameObject> ReleaseRoot(GameObject* root);

private:
    static constexpr uint8_t FRAME_CALL_KINDS[] = {Component::FIXED_UPDATE, Component::UPDATE,
                                                   Component::LATE_UPDATE};
    static constexpr size_t CallerList(uint8_t call) {
        return call == Component::FIXED_UPDATE ? 0 : call == Component::UPDATE ? 1 : 2;
    }

    World* world;
    std::string name;
    std::vector<std::unique_ptr<GameObject>> roots;
    std::vector<Component*> callers[3];
    std::vector<Component*> pendingStarts;
    std::unordered_map<std::type_index, std::unique_ptr<SceneExtension>> extensions;
    uint64_t structureVersion = 0;
    bool loaded = false;
    bool tearingDown = false;
};

}  // namespace engine
