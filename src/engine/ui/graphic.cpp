/*
 * Supplies the drawn colour, rectangle lookup and default hit test that concrete graphics build
 * on.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_node.h"

namespace engine {

Color Graphic::DrawColor(const UiNode& node) const {
    Color c = color * stateTint;
    // Changes a copy, so fading a group leaves the stored colour alone.
    c.a *= node.alpha;
    return c;
}

RectTransform* Graphic::GetRectTransform() const {
    return GetGameObject().GetComponent<RectTransform>();
}

bool Graphic::HitTest(const UiNode& node, Vec2 localPoint) const {
    return node.rect.Contains(localPoint);
}

}  // namespace engine
