/*
 * Scrolls a content element behind a viewport by changing its anchored position. Dragging, gliding
 * and SetNormalizedPosition all go through MoveContent, which drops locked axes, adds the pull
 * back from BoundsCorrection and raises OnValueChanged. OnDrag builds up the velocity that
 * LateUpdate spends after release, and the dragging flag keeps LateUpdate from moving the content
 * during a drag.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* set = viewport.Get()) {
        return set;
    }
    return GetGameObject().GetComponent<RectTransform>();
}

Vec2 ScrollRect::BoundsCorrection(Vec2 delta) const {
    // How far the content, moved by `delta`, must come back to keep the viewport covered.
    RectTransform* view = Viewport();
    RectTransform* moved = content.Get();
    if (!view || !moved) {
        return {};
    }
    Rect box = moved->CanvasRect();
    box.x += delta.x;
    box.y += delta.y;
    Rect window = view->CanvasRect();
    Vec2 fix{};
    // Content that fits the viewport has no scroll range, so it is pinned to the left edge here
    // and to the top edge below.
    if (box.width <= window.width) {
        fix.x = window.x - box.x;
    } else if (box.x > window.x) {
        fix.x = window.x - box.x;
    } else if (box.XMax() < window.XMax()) {
        // With a window from 0 to 100 and content 300 wide at -190, a delta of -20 puts the right
        // edge at 90; the fix is +10 and the content moves by only -10.
        fix.x = window.XMax() - box.XMax();
    }
    if (box.height <= window.height) {
        fix.y = window.YMax() - box.YMax();
    } else if (box.YMax() < window.YMax()) {
        fix.y = window.YMax() - box.YMax();
    } else if (box.y > window.y) {
        fix.y = window.y - box.y;
    }
    return fix;
}

void ScrollRect::MoveContent(Vec2 delta) {
    RectTransform* moved = content.Get();
    if (!moved) {
        return;
    }
    if (!horizontal) {
        delta.x = 0.0f;
    }
    if (!vertical) {
        delta.y = 0.0f;
    }
    Vec2 fix = BoundsCorrection(delta);
    // Cleared again because the correction looks at both axes and would otherwise shift content
    // along a locked one.
    if (!horizontal) {
        fix.x = 0.0f;
    }
    if (!vertical) {
        fix.y = 0.0f;
    }
    Vec2 total = delta + fix;
    // Reaching an edge stops the glide on that axis only; the other keeps its speed.
    if (fix.x != 0.0f) {
        velocity.x = 0.0f;
    }
    if (fix.y != 0.0f) {
        velocity.y = 0.0f;
    }
    // LateUpdate calls this on idle frames too, so listeners hear nothing unless the content
    // moves.
    if (total.x == 0.0f && total.y == 0.0f) {
        return;
    }
    moved->SetAnchoredPosition(moved->AnchoredPosition() + total);
    OnValueChanged.Invoke(NormalizedPosition());
}

Vec2 ScrollRect::ScrollRange() const {
    RectTransform* view = Viewport();
    RectTransform* moved = content.Get();
    if (!view || !moved) {
        return {};
    }
    Rect box = moved->CanvasRect();
    Rect window = view->CanvasRect();
    return {std::fmax(box.width - window.width, 0.0f), std::fmax(box.height - window.height, 0.0f)};
}

Vec2 ScrollRect::NormalizedPosition() {
    RectTransform* view = Viewport();
    RectTransform* moved = content.Get();
    if (!view || !moved) {
        return {0.0f, 1.0f};
    }
    Rect box = moved->CanvasRect();
    Rect window = view->CanvasRect();
    Vec2 range = ScrollRange();
    // With a range of 200, content starting 50 left of the window gives x 0.25, and content whose
    // top is 50 above the window's gives y 0.75. A zero range reports left and top, where
    // BoundsCorrection pins such content.
    float x = range.x > 0.0f ? Mathf::Clamp01((window.x - box.x) / range.x) : 0.0f;
    float y = range.y > 0.0f ? Mathf::Clamp01(1.0f - (box.YMax() - window.YMax()) / range.y) : 1.0f;
    return {x, y};
}

void ScrollRect::SetNormalizedPosition(Vec2 value) {
    RectTransform* view = Viewport();
    RectTransform* moved = content.Get();
    if (!view || !moved) {
        return;
    }
    // Layout runs first because the boxes and range below depend on the content's size.
    Canvas::LayoutSubtree(moved->GetGameObject());
    Rect box = moved->CanvasRect();
    Rect window = view->CanvasRect();
    Vec2 range = ScrollRange();
    Vec2 wanted{window.x - Mathf::Clamp01(value.x) * range.x,
                window.YMax() + (1.0f - Mathf::Clamp01(value.y)) * range.y};
    Vec2 delta{horizontal ? wanted.x - box.x : 0.0f, vertical ? wanted.y - box.YMax() : 0.0f};
    velocity = {};
    MoveContent(delta);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedPosition({NormalizedPosition().x, value});
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    (void)eventData;
    dragging = true;
    velocity = {};
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    MoveContent(eventData.canvasDelta);
    float dt = Time::UnscaledDeltaTime();
    if (dt > 0.0f) {
        Vec2 now = eventData.canvasDelta / dt;
        // Averages each sample with the running speed, so one jerky event counts half: from rest,
        // two samples of 400 give 200, then 300.
        velocity = Vec2::Lerp(velocity, now, 0.5f);
    }
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    (void)eventData;
    dragging = false;
    if (!inertia) {
        velocity = {};
    }
}

void ScrollRect::LateUpdate() {
    float dt = Time::UnscaledDeltaTime();
    if (dragging || dt <= 0.0f) {
        return;
    }
    // Below one canvas unit per second the glide counts as finished.
    if (velocity.SqrMagnitude() < 1.0f) {
        velocity = {};
        MoveContent({});  // keep the content inside when it or the viewport changed size
        return;
    }
    MoveContent(velocity * dt);
    // The power of dt makes the slowdown independent of frame rate: at rate 0.135, two half-second
    // frames leave the same 0.135 as one full second.
    velocity *= std::pow(decelerationRate, dt);
}

}  // namespace engine
