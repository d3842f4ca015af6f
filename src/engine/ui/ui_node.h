#pragma once

#include "engine/core/vec2.h"
#include "engine/render/render_backend.h"
#include "engine/ui/affine2d.h"
#include "engine/ui/rect.h"

namespace engine {

class Canvas;
class GameObject;
struct UiElementParts;

/// One element as the canvas walks its hierarchy to draw or hit-test it: its rectangle, where
/// that lands in output pixels, and what it inherits from the elements above (opacity,
/// interactivity, raycast blocking, clipping by masks).
struct UiNode {
    GameObject* object = nullptr;  ///< the element
    Rect rect;                     ///< the element's rectangle in its own units
    Affine2D toPixels;             ///< own units to output pixels
    float scaleFactor = 1.0f;      ///< the canvas's output pixels per canvas unit
    float alpha = 1.0f;            ///< product of the opacity groups and disabled dimming above
    bool interactable = true;      ///< every opacity group above lets widgets be used
    bool blocksRaycasts = true;    ///< every opacity group above takes pointer hits
    bool clipped = false;          ///< a mask above limits drawing to `clip`
    PixelRect clip;                ///< the limit, output pixels (empty: nothing shows)
    bool masksChildren = false;    ///< the element itself is a mask for its children

    /// The node of a canvas's root object.
    static UiNode Root(const Canvas& canvas);
    /// The node of `child`, one of this node's object's children.
    UiNode Child(GameObject& child) const;
    /// The node of `child` whose interface components are `parts`.
    UiNode Child(GameObject& child, const UiElementParts& parts) const;
    /// The element's bounding box in output pixels.
    PixelRect PixelBounds() const;
    /// True when clipping leaves nothing to draw or hit.
    bool ClippedAway() const { return clipped && (clip.width <= 0.0f || clip.height <= 0.0f); }
    /// True when a point in output pixels passes the clipping.
    bool InsideClip(Vec2 pixels) const;
    /// A point in output pixels in the element's own units.
    Vec2 ToLocal(Vec2 pixels) const { return toPixels.Inverse().Apply(pixels); }
};

}  // namespace engine
