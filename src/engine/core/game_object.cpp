/*
 * Keeps the tree of scene objects: who owns whom, and how activation, deactivation and end of life
 * spread down a subtree. An object is owned by its parent's child list or by its scene's roots, so
 * a move takes the unique_ptr out of one list and hands it to another. Edits compare the active
 * state in the hierarchy before and after, and call the components only when it changed and the
 * scene is loaded. Walks that call component code use indices and snapshots, because that code may
 * change the lists.
 */
#include "engine/core/game_object.h"

#include <algorithm>
#include <sstream>

#include "engine/core/component.h"
#include "engine/core/debug.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace engine {

GameObject::GameObject(Scene& owner, std::string objectName)
    : name(std::move(objectName)), scene(&owner) {
    transform = AddComponent<Transform>();
}

GameObject::~GameObject() {
    // Children first, then components in reverse order (the transform last).
    children.clear();
    // Popped one by one because the standard does not fix the order in which a vector destroys its
    // elements.
    while (!components.empty()) {
        components.pop_back();
    }
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent) {
        if (!o->activeSelf) {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value) {
        return;
    }
    bool was = ActiveInHierarchy();
    // No tick of the ChangeClock: what switches on or off in the physics (bodies, colliders)
    // joins or leaves it and counts its own change.
    activeSelf = value;
    bool now = ActiveInHierarchy();
    // Under an inactive parent both values are false, so only the flag changes; the components
    // wake later, when the parent's Activate finds this child's flag set.
    if (was == now || !scene->IsLoaded()) {
        return;
    }
    if (now) {
        Activate();
    } else {
        Deactivate();
    }
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->Attach(*this);
    scene->NoteStructureChanged();
    components.push_back(std::move(component));
    scene->Register(raw);
    if (scene->IsLoaded() && ActiveInHierarchy()) {
        raw->HandleActivated();
    }
}

void GameObject::RemoveComponent(Component* component) {
    auto it = std::find_if(components.begin(), components.end(),
                           [&](const auto& c) { return c.get() == component; });
    if (it != components.end()) {
        scene->NoteStructureChanged();
        components.erase(it);
    }
}

void GameObject::Activate() {
    // Indexed, with the size read again on each pass, because a component's Awake may add
    // components and reallocate the vector.
    for (size_t i = 0; i < components.size(); ++i) {
        if (!ActiveInHierarchy()) {
            return;  // a component's Awake or OnEnable turned the object off again
        }
        components[i]->HandleActivated();
    }
    std::vector<GameObject*> snapshot;
    for (const auto& child : children) {
        snapshot.push_back(child.get());
    }
    for (GameObject* child : snapshot) {
        if (!ActiveInHierarchy()) {
            return;
        }
        // Code run for an earlier sibling may have moved this child to another parent or switched
        // it off; it is then left alone.
        if (child->parent == this && child->activeSelf) {
            child->Activate();
        }
    }
}

void GameObject::Deactivate() {
    for (size_t i = 0; i < components.size(); ++i) {
        components[i]->HandleDeactivated();
    }
    std::vector<GameObject*> snapshot;
    for (const auto& child : children) {
        snapshot.push_back(child.get());
    }
    for (GameObject* child : snapshot) {
        // A child whose own flag is off was already inactive, so its subtree has nothing to switch
        // off.
        if (child->parent == this && child->activeSelf) {
            child->Deactivate();
        }
    }
}

void GameObject::EndLife() {
    for (size_t i = 0; i < components.size(); ++i) {
        components[i]->HandleDestroyed();
    }
    std::vector<GameObject*> snapshot;
    for (const auto& child : children) {
        snapshot.push_back(child.get());
    }
    for (GameObject* child : snapshot) {
        // Inactive children are visited too, unlike in Deactivate, since they are also about to be
        // destroyed.
        if (child->parent == this) {
            child->EndLife();
        }
    }
}

void GameObject::MarkSubtreeDestroying() {
    MarkDestroying();
    for (auto& c : components) {
        c->MarkForDestroy();
    }
    for (auto& child : children) {
        child->MarkSubtreeDestroying();
    }
}

void GameObject::AdoptChild(std::unique_ptr<GameObject> child) {
    scene->NoteStructureChanged();
    child->parent = this;
    child->GetTransform().MarkWorldChanged();
    children.push_back(std::move(child));
}

// Returns null when the object is not a direct child. Otherwise the caller holds the only
// ownership and must pass it on, or the whole subtree is deleted.
std::unique_ptr<GameObject> GameObject::ReleaseChild(GameObject* child) {
    auto it = std::find_if(children.begin(), children.end(),
                           [&](const auto& c) { return c.get() == child; });
    if (it == children.end()) {
        return nullptr;
    }
    scene->NoteStructureChanged();
    std::unique_ptr<GameObject> owned = std::move(*it);
    children.erase(it);
    owned->parent = nullptr;
    owned->GetTransform().MarkWorldChanged();
    return owned;
}

void GameObject::MoveToScene(Scene& target) {
    if (&target == scene) {
        return;
    }
    scene->NoteStructureChanged();
    target.NoteStructureChanged();
    for (auto& c : components) {
        scene->Unregister(c.get());
        target.Register(c.get());
        // An active component that has not started yet still needs its Start, so it is queued in
        // the scene that will now run it.
        if (c->IsActiveAndEnabled() && !c->HasStarted()) {
            target.QueueStart(c.get());
        }
    }
    scene = &target;
    for (auto& child : children) {
        child->MoveToScene(target);
    }
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent) {
        return;
    }
    // The walk begins at newParent itself, so making an object its own parent is refused too. A
    // cycle would leave the objects owning each other, out of reach of the scene.
    for (GameObject* o = newParent; o; o = o->parent) {
        if (o == this) {
            Debug::LogError("cannot put \"" + name + "\" under its own descendant \"" +
                            newParent->name + "\"");
            return;
        }
    }
    // World values depend on the old parent, so they are read before the object is detached.
    Vec3 position = transform->Position();
    float rotation = transform->RotationZ();
    Vec3 scale = transform->LossyScale();
    bool was = ActiveInHierarchy();

    std::unique_ptr<GameObject> self =
        parent ? parent->ReleaseChild(this) : scene->ReleaseRoot(this);
    // With no new parent the target is the object's present scene, and MoveToScene returns at
    // once.
    Scene& target = newParent ? newParent->GetScene() : *scene;
    MoveToScene(target);
    if (newParent) {
        newParent->AdoptChild(std::move(self));
    } else {
        scene->AdoptRoot(std::move(self));
    }
    if (worldPositionStays) {
        transform->SetPosition(position);
        transform->SetRotationZ(rotation);
        Vec3 parentScale = newParent ? newParent->GetTransform().LossyScale() : Vec3::One();
        // World scale 6 under a parent of world scale 2 gives local scale 3. An axis where the
        // parent's scale is 0 has no such answer and takes the world scale unchanged.
        auto divide = [](float v, float by) { return by == 0.0f ? v : v / by; };
        transform->SetLocalScale({divide(scale.x, parentScale.x), divide(scale.y, parentScale.y),
                                  divide(scale.z, parentScale.z)});
    }
    // Compared last, so that components woken here already see the new parent, scene and position.
    bool now = ActiveInHierarchy();
    if (was != now && scene->IsLoaded()) {
        if (now) {
            Activate();
        } else {
            Deactivate();
        }
    }
}

int GameObject::GetSiblingIndex() const {
    const auto& siblings = parent ? parent->children : scene->Roots();
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    int current = GetSiblingIndex();
    if (parent) {
        auto& siblings = parent->children;
        int target = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
        auto from = siblings.begin() + current;
        auto to = siblings.begin() + target;
        if (target > current) {
            // Moving A from 0 to 2 in A B C D rotates the first three places and gives B C A D.
            std::rotate(from, from + 1, to + 1);
        } else if (target < current) {
            // Moving D from 3 to 1 in A B C D gives A D B C.
            std::rotate(to, from, from + 1);
        }
        return;
    }
    // A root: take it and the roots from the target place on out of the scene, and put them
    // back in the new order.
    int count = static_cast<int>(scene->Roots().size());
    int target = std::clamp(index, 0, count - 1);
    if (target == current) {
        return;
    }
    std::unique_ptr<GameObject> self = scene->ReleaseRoot(this);
    std::vector<std::unique_ptr<GameObject>> after;
    // The target index counts places with this object already taken out. Moving A to 2 among roots
    // A B C D leaves B C D, takes out D, then adds A and D to give B C A D.
    while (static_cast<int>(scene->Roots().size()) > target) {
        after.push_back(scene->ReleaseRoot(scene->Roots()[target].get()));
    }
    scene->AdoptRoot(std::move(self));
    for (auto& root : after) {
        scene->AdoptRoot(std::move(root));
    }
}

bool GameObject::IsWithin(const GameObject& ancestor) const {
    for (const GameObject* o = this; o != nullptr; o = o->Parent()) {
        if (o == &ancestor) {
            return true;
        }
    }
    return false;
}

GameObject* GameObject::Find(const std::string& path) const {
    const GameObject* current = this;
    std::stringstream stream(path);
    std::string part;
    while (std::getline(stream, part, '/')) {
        // Empty parts are skipped, so "/Panel//Button" means the same as "Panel/Button".
        if (part.empty()) {
            continue;
        }
        const GameObject* next = nullptr;
        for (const auto& child : current->children) {
            // The first child with the name is taken for good; a later sibling of the same name is
            // not tried if the rest of the path fails.
            if (child->name == part) {
                next = child.get();
                break;
            }
        }
        if (!next) {
            return nullptr;
        }
        current = next;
    }
    // A path without any names never leaves this object and gives null, not the object itself.
    return current == this ? nullptr : const_cast<GameObject*>(current);
}

void GameObject::Destroy(Object* target) {
    if (!target || target->IsDestroying()) {
        return;
    }
    // The object keeps a raw pointer to its transform and uses it without a check, so the
    // transform must live as long as the object.
    if (dynamic_cast<Transform*>(target)) {
        Debug::LogError("a transform cannot be destroyed on its own; destroy its object");
        return;
    }
    World::Current()->QueueDestroy(target);
}

}  // namespace engine
