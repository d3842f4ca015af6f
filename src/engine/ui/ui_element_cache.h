#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/scene.h"

namespace engine {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class GameObject;
class Graphic;
class LayoutElement;
class LayoutGroup;
class Mask;
class RectTransform;
class Selectable;
class Text;

/// The interface components of one element: the first of each kind that is not being
/// destroyed, as GetComponent finds them (null when there is none), and every graphic in
/// component order.
struct UiElementParts {
    RectTransform* rect = nullptr;        ///< the element's rect transform
    Canvas* canvas = nullptr;             ///< the canvas on it
    CanvasGroup* group = nullptr;         ///< its opacity group
    Selectable* widget = nullptr;         ///< the widget on it
    Mask* mask = nullptr;                 ///< its mask
    ContentSizeFitter* fitter = nullptr;  ///< its size fitter
    LayoutGroup* layout = nullptr;        ///< its layout group
    LayoutElement* element = nullptr;     ///< its layout settings
    Text* text = nullptr;                 ///< its text
    std::vector<Graphic*> graphics;       ///< what it shows, in component order
};

/// The interface components of a scene's elements, looked up once and kept while the scene's
/// structure stays the same (no component added or removed, no object re-parented or
/// destroyed), so that drawing, laying out and hit-testing the interface every frame walks no
/// component lists.
class UiElementCache : public SceneExtension {
public:
    /// Keeps every parts record handed out alive while a walk of the interface runs: a change
    /// of structure meanwhile refreshes records in place instead of dropping them.
    class Walk {
    public:
        /// Starts a walk over the elements of `cache`.
        explicit Walk(UiElementCache& cache) : owner(&cache) { ++owner->walks; }
        /// Ends the walk.
        ~Walk() { --owner->walks; }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

    private:
        UiElementCache* owner;
    };

    /// The cache of `owner` (made by Scene::Extension).
    explicit UiElementCache(Scene& owner) : scene(&owner) {}

    /// The cache of the scene `object` belongs to.
    static UiElementCache& Of(const GameObject& object);
    /// The parts of `object`, one of this scene's objects, as they are now. The record stays
    /// valid until the scene's structure changes outside a walk.
    const UiElementParts& PartsOf(const GameObject& object);

private:
    struct Entry {
        uint64_t structureVersion = 0;
        UiElementParts parts;
    };

    Scene* scene;
    int walks = 0;
    uint64_t keptVersion = 0;
    std::unordered_map<const GameObject*, Entry> entries;
};

}  // namespace engine
