#pragma once

#include "engine/core/component.h"
#include "engine/core/vec2.h"
#include "engine/core/vec3.h"
#include "engine/render/render_backend.h"
#include "engine/ui/affine2d.h"
#include "engine/ui/rect.h"

namespace engine {

class Canvas;

/// Where an element sits inside its parent's rectangle, in canvas units (y up). The anchors
/// are fractions of the parent's rectangle; the anchored position places the pivot relative
/// to the anchors; the size delta is the size beyond the anchors' span. Rotation and scale
/// are the object's Transform (local z rotation in degrees counter-clockwise, local scale),
/// so transform animations move interface elements too. An object without a RectTransform
/// fills its parent's rectangle.
class RectTransform : public Component {
public:
    /// Lower-left anchor, fraction of the parent's rectangle (0..1 each axis).
    Vec2 AnchorMin() const { return anchorMin; }
    /// Sets the lower-left anchor.
    void SetAnchorMin(Vec2 value) { anchorMin = value; }
    /// Upper-right anchor, fraction of the parent's rectangle.
    Vec2 AnchorMax() const { return anchorMax; }
    /// Sets the upper-right anchor.
    void SetAnchorMax(Vec2 value) { anchorMax = value; }
    /// Sets both anchors.
    void SetAnchors(Vec2 min, Vec2 max);
    /// The point the element turns and scales about, fraction of its own rectangle.
    Vec2 Pivot() const { return pivot; }
    /// Sets the pivot.
    void SetPivot(Vec2 value) { pivot = value; }
    /// Position of the pivot relative to the anchors, canvas units.
    Vec2 AnchoredPosition() const { return anchoredPosition; }
    /// Sets the anchored position, canvas units.
    void SetAnchoredPosition(Vec2 value) { anchoredPosition = value; }
    /// Size beyond the anchors' span, canvas units (the size itself when both anchors meet).
    Vec2 SizeDelta() const { return sizeDelta; }
    /// Sets the size delta, canvas units.
    void SetSizeDelta(Vec2 value) { sizeDelta = value; }
    /// Rotation about z relative to the parent, degrees counter-clockwise (the Transform's).
    float LocalRotationZ() const;
    /// Sets the rotation, degrees counter-clockwise.
    void SetLocalRotationZ(float degrees);
    /// Scale relative to the parent (the Transform's; x and y are used).
    Vec3 LocalScale() const;
    /// Sets the scale.
    void SetLocalScale(Vec3 value);

    /// Fills the parent with margins from its left, bottom, right and top edges, canvas units.
    void Stretch(float left = 0.0f, float bottom = 0.0f, float right = 0.0f, float top = 0.0f);
    /// Anchors both corners at `anchor` (fraction of the parent), with this pivot, position
    /// and size in canvas units.
    void Place(Vec2 anchor, Vec2 pivotPoint, Vec2 position, Vec2 size);
    /// Sets the width (axis 0) or height (axis 1) in canvas units, keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    /// The element's rectangle in its own units, relative to its pivot.
    Rect GetRect() const;
    /// Width and height of the rectangle, canvas units.
    Vec2 Size() const { return GetRect().Size(); }
    /// The rectangle and the map to the parent's units, given the parent's rectangle.
    void Compute(const Rect& parentRect, Rect& rect, Affine2D& toParent) const;
    /// Map from the element's units to its root canvas's units.
    Affine2D LocalToCanvas() const;
    /// Map from the element's units to output pixels (origin top left, y down).
    Affine2D LocalToPixels() const;
    /// Bounding box of the element in canvas units (origin lower left).
    Rect CanvasRect() const;
    /// Bounding box of the element in output pixels.
    PixelRect ScreenRect() const;
    /// The pivot in output pixels.
    Vec2 ScreenPosition() const;
    /// Moves the element so that its pivot lands on a point given in output pixels.
    void SetScreenPosition(Vec2 pixels);
    /// A point in output pixels in the element's own units.
    Vec2 ScreenToLocal(Vec2 pixels) const;
    /// True when a point in output pixels lies inside the element's rectangle.
    bool ContainsScreenPoint(Vec2 pixels) const;
    /// The canvas the element is drawn by (the outermost canvas above it), or null.
    Canvas* RootCanvas() const;

    /// Rectangle and map to the root canvas of any object (with or without a RectTransform).
    static void Resolve(const GameObject& object, Rect& rect, Affine2D& toCanvas);

private:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100.0f, 100.0f};
};

}  // namespace engine
