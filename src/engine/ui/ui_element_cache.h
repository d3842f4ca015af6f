#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/scene.h"

namespace engine {

class CanvasGroup;
class ContentSizeFitter;
class GameObject;
class Graphic;
class LayoutGroup;
class Mask;
class RectTransform;
class Selectable;

/// The interface components of one element: the first of each kind that is not being
/// destroyed, as GetComponent finds them (null when there is none), and every graphic in
/// component order.
struct UiElementParts {
    RectTransform* rect = nullptr;         ///< the element's rect transform
    CanvasGroup* group = nullptr;          ///< its opacity group
    Selectable* widget = nullptr;          ///< the widget on it
    Mask* mask = nullptr;                  ///< its mask
    ContentSizeFitter* fitter = nullptr;   ///< its size fitter
    LayoutGroup* layout = nullptr;         ///< its layout group
    std::vector<Graphic*> graphics;        ///< what it shows, in component order
};

/// The interface components of a scene's elements, looked up once and kept while the scene's
/// structure stays the same (no component added or removed, no object re-parented or
/// destroyed), so that drawing and hit-testing the interface every frame walks no component
/// lists.
class UiElementCache : public SceneExtension {
public:
    /// The cache of `owner` (made by Scene::Extension).
    explicit UiElementCache(Scene& owner) : scene(&owner) {}

    /// The cache of the scene `object` belongs to.
    static UiElementCache& Of(const GameObject& object);
    /// The parts of `object`, one of this scene's objects.
    const UiElementParts& PartsOf(const GameObject& object);

private:
    Scene* scene;
    uint64_t structureVersion = 0;
    bool valid = false;
    std::unordered_map<const GameObject*, UiElementParts> parts;
};

}  // namespace engine
