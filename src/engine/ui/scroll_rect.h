#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/vec2.h"
#include "engine/ui/i_begin_drag_handler.h"
#include "engine/ui/i_drag_handler.h"
#include "engine/ui/i_end_drag_handler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scene_event.h"

namespace engine {

/// A window (the viewport, usually masked) onto a larger content element that the player
/// drags to scroll, horizontally, vertically or both. The content never leaves the viewport's
/// edges; after a flick it glides on and slows down (inertia, on real time).
class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    /// Raised with the normalised position after each scroll.
    SceneEvent<Vec2> OnValueChanged;

    /// The element that moves, or null.
    RectTransform* Content() const { return content.Get(); }
    /// Sets the element that moves.
    void SetContent(RectTransform* rect) { content = rect; }
    /// The window the content is seen through (the element itself unless set).
    RectTransform* Viewport() const;
    /// Sets the window.
    void SetViewport(RectTransform* rect) { viewport = rect; }
    /// True when the content scrolls sideways.
    bool Horizontal() const { return horizontal; }
    /// Sets sideways scrolling.
    void SetHorizontal(bool value) { horizontal = value; }
    /// True when the content scrolls up and down.
    bool Vertical() const { return vertical; }
    /// Sets up-and-down scrolling.
    void SetVertical(bool value) { vertical = value; }
    /// True when the content glides on after a flick.
    bool Inertia() const { return inertia; }
    /// Sets gliding.
    void SetInertia(bool value) { inertia = value; }
    /// Share of the speed kept after one second of gliding, 0..1.
    float DecelerationRate() const { return decelerationRate; }
    /// Sets the share of speed kept per second.
    void SetDecelerationRate(float value) { decelerationRate = value; }
    /// Gliding speed, canvas units per second.
    Vec2 Velocity() const { return velocity; }
    /// Sets or stops the gliding speed.
    void SetVelocity(Vec2 value) { velocity = value; }

    /// Scroll position, 0..1 each axis: x 0 left, 1 right; y 0 bottom, 1 top.
    Vec2 NormalizedPosition();
    /// Scrolls to a position, 0..1 each axis.
    void SetNormalizedPosition(Vec2 value);
    /// Vertical scroll position: 1 shows the top of the content, 0 its bottom.
    float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    /// Scrolls vertically to a position, 0..1.
    void SetVerticalNormalizedPosition(float value);

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void LateUpdate() override;

private:
    void MoveContent(Vec2 delta);
    Vec2 BoundsCorrection(Vec2 delta) const;
    Vec2 ScrollRange() const;

    Handle<RectTransform> content;
    Handle<RectTransform> viewport;
    Vec2 velocity{};
    float decelerationRate = 0.135f;
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    bool dragging = false;
};

}  // namespace engine
