#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/change_clock.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {

class Component;
class Transform;
class Scene;

/// A thing in a scene: a name, an active flag, a layer, a transform, components and children.
/// Objects are created through Scene::CreateGameObject or a Template and owned by their
/// scene (roots) or parent (children).
class GameObject : public Object {
public:
    /// Use Scene::CreateGameObject.
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    /// The object's name.
    const std::string& GetName() const { return name; }
    /// Renames the object.
    void SetName(std::string value) { name = std::move(value); }
    /// The scene the object belongs to.
    Scene& GetScene() const { return *scene; }
    /// The transform every object has.
    Transform& GetTransform() const { return *transform; }

    /// The object's own active flag.
    bool ActiveSelf() const { return activeSelf; }
    /// True when this object and all its parents are active.
    bool ActiveInHierarchy() const;
    /// Sets the active flag; activates or deactivates the subtree as needed.
    void SetActive(bool value);

    /// The physics and rendering layer, 0..31.
    int GetLayer() const { return layer; }
    /// Sets the layer.
    void SetLayer(int value) {
        layer = value;
        ChangeClock::Tick();
    }
    /// A free label.
    const std::string& GetTag() const { return tag; }
    /// Sets the label.
    void SetTag(std::string value) { tag = std::move(value); }

    /// Adds a component constructed from `args`; it wakes at once when the object is active.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        raw->SetFrameCalls(Component::FrameCallsOf<T>());
        AttachComponent(std::move(component));
        return raw;
    }
    /// The first component of type T (or derived from it), or null.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) {
                return t;
            }
        }
        return nullptr;
    }
    /// Every component of type T.
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) {
                out.push_back(t);
            }
        }
        return out;
    }
    /// The first T on this object or below it, depth first (inactive ones only when asked).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (const auto& child : children) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    /// Every T on this object and below it (inactive ones only when asked).
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    /// The first T on this object or above it.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent) {
            if (T* found = o->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    /// Every component, in the order added (the transform first).
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    /// The parent object, or null for a root.
    GameObject* Parent() const { return parent; }
    /// True when this object is `ancestor` or lies anywhere below it.
    bool IsWithin(const GameObject& ancestor) const;
    /// The children, in order.
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children; }
    /// A descendant by path of names ("Panel/Button"), or null.
    GameObject* Find(const std::string& path) const;
    /// Puts this object under `newParent` (null: a root of `newParent`'s scene or its own).
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    /// Place among the parent's children (or the scene's roots), from 0.
    int GetSiblingIndex() const;
    /// Moves the object to `index` among its siblings (clamped to the list); interfaces draw
    /// later siblings on top.
    void SetSiblingIndex(int index);
    /// Moves the object after all its siblings (on top in interfaces).
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }

    /// Asks for the object (and its subtree) or a component to be destroyed at the end of the
    /// frame.
    static void Destroy(Object* target);

    // Driven by the engine.
    /// Takes ownership of a child (keeps its order).
    void AdoptChild(std::unique_ptr<GameObject> child);
    /// Gives up ownership of a child.
    std::unique_ptr<GameObject> ReleaseChild(GameObject* child);
    /// Removes and deletes a component (after its end of life ran).
    void RemoveComponent(Component* component);
    /// Runs activation of the subtree (the scene finished loading or the object became active).
    void Activate();
    /// Runs deactivation of the subtree.
    void Deactivate();
    /// Runs OnDestroy for the subtree (after Deactivate).
    void EndLife();
    /// Moves the object and its subtree to another scene's registry.
    void MoveToScene(Scene& target);
    /// Marks the subtree as asked to be destroyed.
    void MarkSubtreeDestroying();

private:
    void AttachComponent(std::unique_ptr<Component> component);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return;
        }
        for (T* t : GetComponents<T>()) {
            out.push_back(t);
        }
        for (const auto& child : children) {
            child->CollectInChildren<T>(out, includeInactive);
        }
    }

    std::string name;
    std::string tag;
    Scene* scene;
    GameObject* parent = nullptr;
    Transform* transform = nullptr;
    std::vector<std::unique_ptr<Component>> components;
    std::vector<std::unique_ptr<GameObject>> children;
    bool activeSelf = true;
    int layer = 0;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject->GetComponent<T>();
}

}  // namespace engine

// Every object has a transform; most users of GameObject need it complete.
#include "engine/core/transform.h"
