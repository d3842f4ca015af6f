#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/scene.h"

namespace engine {

class Animator;
class Camera;
class Renderer;

/// The cameras, renderers and animators of one scene that are active and enabled, kept so
/// that drawing and animating never walk the whole hierarchy.
class RenderRegistry : public SceneExtension {
public:
    /// The registry of `owner` (made by Scene::Extension).
    explicit RenderRegistry(Scene& owner) : scene(&owner) {}
    /// Hands what still lives in another scene over to that scene's registry.
    ~RenderRegistry() override;

    /// The scene this registry belongs to.
    Scene& GetScene() const { return *scene; }
    /// The live cameras, in the order they were enabled.
    const std::vector<Camera*>& Cameras() const { return cameras; }
    /// The live renderers, in the order they were enabled.
    const std::vector<Renderer*>& Renderers() const { return renderers; }
    /// The live animators, in the order they were enabled.
    const std::vector<Animator*>& Animators() const { return animators; }
    /// The live camera created first, or null.
    Camera* FirstCamera() const;
    /// Changes whenever a camera, renderer or animator joins or leaves, or a listed renderer
    /// changes its sorting layer or order. No two registries ever share a value, so a drawing
    /// order built from a set of registries is still good while their versions are the same.
    uint64_t Version() const { return version; }
    /// Notes that a listed renderer changed its place in the drawing order.
    void NoteOrderChanged() { version = NextVersion(); }

    /// Puts `item` into the registry of its object's scene and remembers it in `slot`.
    template <class T>
    static void Join(T* item, RenderRegistry*& slot) {
        Leave(item, slot);
        slot = &item->GetGameObject().GetScene().template Extension<RenderRegistry>();
        slot->ListOf(item).push_back(item);
        slot->NoteOrderChanged();
    }
    /// Takes `item` out of the registry named by `slot` (if any) and clears `slot`.
    template <class T>
    static void Leave(T* item, RenderRegistry*& slot) {
        if (slot) {
            std::erase(slot->ListOf(item), item);
            slot->NoteOrderChanged();
            slot = nullptr;
        }
    }

private:
    std::vector<Camera*>& ListOf(Camera*) { return cameras; }
    std::vector<Renderer*>& ListOf(Renderer*) { return renderers; }
    std::vector<Animator*>& ListOf(Animator*) { return animators; }
    template <class T>
    void HandOver(std::vector<T*>& list);
    // A value never handed out before, over all registries.
    static uint64_t NextVersion();

    Scene* scene;
    uint64_t version = NextVersion();
    std::vector<Camera*> cameras;
    std::vector<Renderer*> renderers;
    std::vector<Animator*> animators;
};

}  // namespace engine
