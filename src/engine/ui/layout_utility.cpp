/*
 * Tells a layout group whether a child takes part and how big it wants to be. PreferredSize starts
 * from ContentSize and lets an enabled LayoutElement override it. For a nested group ContentSize
 * calls that group's PreferredSize, which measures its own children through here, so the question
 * travels down the tree.
 */
#include "engine/ui/layout_utility.h"

#include "engine/core/game_object.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_element_cache.h"

namespace engine {

// The parts are looked up in the scene's cache: layout runs every frame over every element.
Vec2 LayoutUtility::ContentSize(GameObject& element) {
    const UiElementParts& parts = UiElementCache::Of(element).PartsOf(element);
    if (LayoutGroup* group = parts.layout; group && group->IsEnabled()) {
        return group->PreferredSize();
    }
    if (Text* text = parts.text; text && text->IsEnabled()) {
        return {text->PreferredWidth(), text->PreferredHeight()};
    }
    return parts.rect ? parts.rect->Size() : Vec2{};
}

Vec2 LayoutUtility::PreferredSize(GameObject& element) {
    Vec2 size = ContentSize(element);
    LayoutElement* layout = UiElementCache::Of(element).PartsOf(element).element;
    if (layout && layout->IsEnabled()) {
        // The axes are overridden separately: a preferred width of 120 and height of -1 turn an 80
        // by 20 text into 120 by 20.
        if (layout->PreferredWidth() >= 0.0f) {
            size.x = layout->PreferredWidth();
        }
        if (layout->PreferredHeight() >= 0.0f) {
            size.y = layout->PreferredHeight();
        }
    }
    return size;
}

bool LayoutUtility::TakesPart(GameObject& element) {
    if (!element.ActiveSelf()) {
        return false;
    }
    const UiElementParts& parts = UiElementCache::Of(element).PartsOf(element);
    // LayoutGroup uses the rect of each accepted child without a null check and relies on this
    // refusal.
    if (!parts.rect) {
        return false;
    }
    LayoutElement* layout = parts.element;
    return !(layout && layout->IsEnabled() && layout->IgnoreLayout());
}

}  // namespace engine
