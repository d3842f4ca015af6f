#include "engine/ui/layout_utility.h"

#include "engine/core/game_object.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

Vec2 LayoutUtility::ContentSize(GameObject& element) {
    if (auto* group = element.GetComponent<LayoutGroup>(); group && group->IsEnabled()) {
        return group->PreferredSize();
    }
    auto* rt = element.GetComponent<RectTransform>();
    Vec2 size = rt ? rt->Size() : Vec2{};
    if (auto* text = element.GetComponent<Text>(); text && text->IsEnabled()) {
        return {text->PreferredWidth(), text->PreferredHeight()};
    }
    return size;
}

Vec2 LayoutUtility::PreferredSize(GameObject& element) {
    Vec2 size = ContentSize(element);
    if (auto* layout = element.GetComponent<LayoutElement>(); layout && layout->IsEnabled()) {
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
    if (!element.ActiveSelf() || !element.GetComponent<RectTransform>()) {
        return false;
    }
    auto* layout = element.GetComponent<LayoutElement>();
    return !(layout && layout->IsEnabled() && layout->IgnoreLayout());
}

}  // namespace engine
