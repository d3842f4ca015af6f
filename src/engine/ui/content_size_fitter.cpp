/*
 * Resizes an element to its measured content on the axes set to PreferredSize, leaving the others
 * alone. Without a RectTransform it does nothing.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/core/game_object.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void ContentSizeFitter::ApplyLayout() {
    auto* rt = GetGameObject().GetComponent<RectTransform>();
    if (!rt || (horizontal == FitMode::Unconstrained && vertical == FitMode::Unconstrained)) {
        return;
    }
    // Measured once, before either axis changes; axis 0 is the width, 1 the height.
    Vec2 needed = LayoutUtility::ContentSize(GetGameObject());
    if (horizontal == FitMode::PreferredSize) {
        rt->SetSizeWithCurrentAnchors(0, needed.x);
    }
    if (vertical == FitMode::PreferredSize) {
        rt->SetSizeWithCurrentAnchors(1, needed.y);
    }
}

}  // namespace engine
