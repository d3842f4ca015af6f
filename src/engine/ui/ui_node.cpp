/*
 * Derives what an element needs for drawing and hit-testing from the node above it. Root takes
 * rectangle, pixel map and scale from the canvas, and Child copies its parent's node and then
 * overrides what differs. Pixel maps and opacity multiply on the way down, while interactivity and
 * raycast blocking can be switched off but not back on. A mask limits its children and not itself,
 * because its bounds become the clip one level below.
 */
#include "engine/ui/ui_node.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_element_cache.h"

namespace engine {

namespace {

// Rectangles that don't meet get size zero, not a negative one: spans 0 to 10 and 20 to 30 give
// left 20, right 10, width 0.
PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    float left = std::max(a.x, b.x);
    float top = std::max(a.y, b.y);
    float right = std::min(a.x + a.width, b.x + b.width);
    float bottom = std::min(a.y + a.height, b.y + b.height);
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

}  // namespace

UiNode UiNode::Root(const Canvas& canvas) {
    UiNode node;
    node.object = &canvas.GetGameObject();
    node.rect = canvas.CanvasRect();
    node.toPixels = canvas.CanvasToPixels();
    node.scaleFactor = canvas.ScaleFactor();
    if (auto* group = node.object->GetComponent<CanvasGroup>(); group && group->IsEnabled()) {
        node.alpha = group->Alpha();
        node.interactable = group->Interactable();
        node.blocksRaycasts = group->BlocksRaycasts();
    }
    return node;
}

UiNode UiNode::Child(GameObject& child) const {
    return Child(child, UiElementCache::Of(child).PartsOf(child));
}

UiNode UiNode::Child(GameObject& child, const UiElementParts& parts) const {
    UiNode node = *this;
    node.object = &child;
    node.masksChildren = false;
    if (RectTransform* rt = parts.rect) {
        Affine2D toParent;
        rt->Compute(rect, node.rect, toParent);
        node.toPixels = toPixels * toParent;
    }
    // This is the parent's flag, as the copy's was cleared above. A turned mask clips to its
    // bounding box.
    if (masksChildren) {
        PixelRect bounds = PixelBounds();
        node.clip = clipped ? Intersect(clip, bounds) : bounds;
        node.clipped = true;
    }
    if (CanvasGroup* group = parts.group; group && group->IsEnabled()) {
        node.alpha *= group->Alpha();
        node.interactable = node.interactable && group->Interactable();
        node.blocksRaycasts = node.blocksRaycasts && group->BlocksRaycasts();
    }
    // Must follow the group step, so that a widget inside a non-interactable group is dimmed too.
    if (Selectable* widget = parts.widget;
        widget && widget->IsEnabled() && !(widget->Interactable() && node.interactable)) {
        node.alpha *= widget->DisabledAlpha();
    }
    if (Mask* mask = parts.mask; mask && mask->IsEnabled()) {
        node.masksChildren = true;
    }
    return node;
}

PixelRect UiNode::PixelBounds() const {
    // In pixels the smaller y is the top edge.
    Rect box = toPixels.MapBounds(rect);
    return {box.x, box.y, box.width, box.height};
}

bool UiNode::InsideClip(Vec2 pixels) const {
    if (!clipped) {
        return true;
    }
    return pixels.x >= clip.x && pixels.x <= clip.x + clip.width && pixels.y >= clip.y &&
           pixels.y <= clip.y + clip.height;
}

}  // namespace engine
