/*
 * Turns anchors, pivot, offset and size into rectangles and affine maps by walking up the parent
 * chain. Resolve recurses up to the root canvas, or to the topmost object, and on the way back
 * Compute places each element inside its parent's rectangle. GetRect, LocalToCanvas and CanvasRect
 * each keep part of that result, and the pixel methods apply the root canvas's map on top. No
 * computed rectangle is stored in the component, so a changed anchor or size shows in the next
 * query.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_element_cache.h"

namespace engine {

namespace {

// Canvas units to output pixels for an element's canvas; without one, the reference layout
// drawn one pixel per unit.
Affine2D CanvasToPixelsOf(const Canvas* canvas) {
    if (canvas) {
        return canvas->CanvasToPixels();
    }
    // The negative y scale turns y up into y down: canvas y 0 lands on pixel row REFERENCE_HEIGHT,
    // and the top of the layout on row 0.
    return Affine2D{1.0f, 0.0f, 0.0f, -1.0f, 0.0f, Canvas::REFERENCE_HEIGHT};
}

}  // namespace

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
}

float RectTransform::LocalRotationZ() const {
    return GetTransform().LocalRotationZ();
}

void RectTransform::SetLocalRotationZ(float degrees) {
    GetTransform().SetLocalRotationZ(degrees);
}

Vec3 RectTransform::LocalScale() const {
    return GetTransform().LocalScale();
}

void RectTransform::SetLocalScale(Vec3 value) {
    GetTransform().SetLocalScale(value);
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    // Offsets from the edges: the pivot moves with the margins, the size shrinks by them.
    sizeDelta = {-(left + right), -(bottom + top)};
    // With margins left 10 and right 30 and pivot 0.5, the size delta is -40 and the position 10 -
    // 20 = -10; in a parent 200 wide that gives a width of 160 starting at 10. The result depends
    // on the pivot held now, so set the pivot before calling this.
    anchoredPosition = {left - (left + right) * pivot.x, bottom - (bottom + top) * pivot.y};
}

void RectTransform::Place(Vec2 anchor, Vec2 pivotPoint, Vec2 position, Vec2 size) {
    anchorMin = anchor;
    anchorMax = anchor;
    pivot = pivotPoint;
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Rect parent;
    Affine2D ignored;
    if (GameObject* up = GetGameObject().Parent()) {
        Resolve(*up, parent, ignored);
    }
    if (axis == 0) {
        // Solves Compute's size formula for the size delta: in a parent 400 wide with anchors 0.25
        // and 0.75 the span is 200, so a width of 300 needs a delta of 100.
        sizeDelta.x = size - parent.width * (anchorMax.x - anchorMin.x);
    } else {
        sizeDelta.y = size - parent.height * (anchorMax.y - anchorMin.y);
    }
}

void RectTransform::Compute(const Rect& parentRect, Rect& rect, Affine2D& toParent) const {
    Vec2 low = parentRect.PointAt(anchorMin);
    Vec2 high = parentRect.PointAt(anchorMax);
    Vec2 size{high.x - low.x + sizeDelta.x, high.y - low.y + sizeDelta.y};
    // The anchored position counts from a point between the anchors, chosen by the pivot fraction;
    // when both anchors meet, it is the anchor itself.
    Vec2 pivotAt{low.x + (high.x - low.x) * pivot.x + anchoredPosition.x,
                 low.y + (high.y - low.y) * pivot.y + anchoredPosition.y};
    // The origin of the element's own units is its pivot, so a size of 100 with pivot 0.5 runs
    // from -50 to 50. ScreenPosition relies on this when it maps (0, 0).
    rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    Vec3 scale = GetTransform().LocalScale();
    // Applied right to left: scale and rotation act about the pivot first, then the move. In
    // another order they would also scale or turn the pivot's offset.
    toParent = Affine2D::Translate(pivotAt) * Affine2D::Rotate(GetTransform().LocalRotationZ()) *
               Affine2D::Scale({scale.x, scale.y});
}

void RectTransform::Resolve(const GameObject& object, Rect& rect, Affine2D& toCanvas) {
    // Looked up in the scene's cache: every element's rectangle is resolved each frame.
    const UiElementParts& parts = UiElementCache::Of(object).PartsOf(object);
    Canvas* const canvas = parts.canvas;
    RectTransform* const rt = parts.rect;
    // A root canvas ends the recursion and defines the canvas space, so its own anchors are not
    // consulted. A nested canvas is placed like an ordinary element.
    if (canvas && canvas->IsRootCanvas()) {
        rect = canvas->CanvasRect();
        toCanvas = {};
        return;
    }
    Rect parentRect{0.0f, 0.0f, Canvas::REFERENCE_WIDTH, Canvas::REFERENCE_HEIGHT};
    Affine2D parentToCanvas;
    if (const GameObject* parent = object.Parent()) {
        Resolve(*parent, parentRect, parentToCanvas);
    }
    if (rt) {
        Affine2D toParent;
        rt->Compute(parentRect, rect, toParent);
        toCanvas = parentToCanvas * toParent;
    } else {
        rect = parentRect;
        toCanvas = parentToCanvas;
    }
}

Rect RectTransform::GetRect() const {
    Rect rect;
    Affine2D ignored;
    Resolve(GetGameObject(), rect, ignored);
    return rect;
}

Affine2D RectTransform::LocalToCanvas() const {
    Rect ignored;
    Affine2D toCanvas;
    Resolve(GetGameObject(), ignored, toCanvas);
    return toCanvas;
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* found = nullptr;
    // Does not stop at the first canvas: later finds overwrite earlier ones, which leaves the
    // outermost.
    for (const GameObject* o = &GetGameObject(); o; o = o->Parent()) {
        if (Canvas* canvas = UiElementCache::Of(*o).PartsOf(*o).canvas) {
            found = canvas;
        }
    }
    return found;
}

Affine2D RectTransform::LocalToPixels() const {
    return CanvasToPixelsOf(RootCanvas()) * LocalToCanvas();
}

Rect RectTransform::CanvasRect() const {
    Rect rect;
    Affine2D toCanvas;
    Resolve(GetGameObject(), rect, toCanvas);
    return toCanvas.MapBounds(rect);
}

PixelRect RectTransform::ScreenRect() const {
    Rect box = CanvasRect();
    Affine2D toPixels = CanvasToPixelsOf(RootCanvas());
    // Pixel y runs down, so the box's top edge in canvas units gives the upper-left pixel corner.
    Vec2 upperLeft = toPixels.Apply({box.x, box.YMax()});
    return {upperLeft.x, upperLeft.y, box.width * toPixels.a, box.height * toPixels.a};
}

Vec2 RectTransform::ScreenPosition() const {
    return LocalToPixels().Apply({0.0f, 0.0f});
}

void RectTransform::SetScreenPosition(Vec2 pixels) {
    // Move by the difference between where the pivot is and where it should be, expressed
    // in the parent's units.
    Affine2D parentToPixels;
    if (GameObject* parent = GetGameObject().Parent()) {
        Rect ignored;
        Affine2D parentToCanvas;
        Resolve(*parent, ignored, parentToCanvas);
        parentToPixels = CanvasToPixelsOf(RootCanvas()) * parentToCanvas;
    }
    // Uses the parent's map, not the element's own, because the anchored position is added before
    // the element's rotation and scale. Subtracting two mapped points cancels the map's
    // translation.
    Affine2D toParent = parentToPixels.Inverse();
    Vec2 current = toParent.Apply(ScreenPosition());
    Vec2 wanted = toParent.Apply(pixels);
    anchoredPosition += wanted - current;
}

Vec2 RectTransform::ScreenToLocal(Vec2 pixels) const {
    return LocalToPixels().Inverse().Apply(pixels);
}

bool RectTransform::ContainsScreenPoint(Vec2 pixels) const {
    // Tested in the element's own units, so a turned element is hit by its true shape and not by
    // its bounding box.
    return GetRect().Contains(ScreenToLocal(pixels));
}

}  // namespace engine
