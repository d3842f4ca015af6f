/*
 * Turns presses and drags along a track into a number in a range, and moves the anchors of the
 * fill and the handle to show it. A pointer position becomes a fraction of the track, the fraction
 * becomes a value, and value changes pass through Set, which clamps, stores, refreshes the picture
 * and then raises the event. Reversed directions flip the fraction both when reading the pointer
 * and when placing the rects, so changing direction leaves the stored value alone.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/ui/rect_transform.h"

namespace engine {

float Slider::Clamped(float candidate) const {
    // The limits may be in either order: a minimum of 10 with a maximum of 0 still clamps to
    // 0..10, while std::clamp with low above high is undefined.
    float low = std::min(minValue, maxValue);
    float high = std::max(minValue, maxValue);
    float result = std::clamp(candidate, low, high);
    if (wholeNumbers) {
        // Halves round away from zero, so 2.5 becomes 3 and -2.5 becomes -3.
        result = std::round(result);
    }
    return result;
}

void Slider::Set(float newValue, bool notify) {
    float next = Clamped(newValue);
    // Compared after clamping, so pushing further past an end raises no event. The visuals are
    // refreshed anyway because a new limit moves the bar under an unchanged value: 5 sits at 0.5
    // in 0..10 but at 0.25 in 0..20.
    if (next == value) {
        UpdateVisuals();
        return;
    }
    value = next;
    // Done before the event, so listeners find the rects already matching the new value.
    UpdateVisuals();
    if (notify) {
        OnValueChanged.Invoke(value);
    }
}

void Slider::SetValue(float newValue) {
    Set(newValue, true);
}

void Slider::SetValueWithoutNotify(float newValue) {
    Set(newValue, false);
}

void Slider::SetMinValue(float newMin) {
    minValue = wholeNumbers ? std::round(newMin) : newMin;
    // Passing the current value through Set again applies the new limit: a value of 2 becomes 3
    // when the minimum rises to 3, and listeners are told.
    Set(value, true);
}

void Slider::SetMaxValue(float newMax) {
    maxValue = wholeNumbers ? std::round(newMax) : newMax;
    Set(value, true);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers = whole;
    Set(value, true);
}

float Slider::NormalizedValue() const {
    // A range without width has no places in it, so the slider is shown at its start.
    if (Mathf::Approximately(minValue, maxValue)) {
        return 0.0f;
    }
    return Mathf::InverseLerp(minValue, maxValue, value);
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(Mathf::Lerp(minValue, maxValue, fraction));
}

void Slider::SetDirection(Direction newDirection) {
    direction = newDirection;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    fillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handleRect = rect;
    UpdateVisuals();
}

int Slider::Axis() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

void Slider::UpdateVisuals() {
    float n = NormalizedValue();
    int axis = Axis();
    if (RectTransform* fill = fillRect.Get()) {
        Vec2 low{0.0f, 0.0f};
        Vec2 high{1.0f, 1.0f};
        // A reversed fill grows from the high end: at n = 0.25 it spans 0.75..1 along the axis,
        // otherwise 0..0.25. Across the axis it covers the full 0..1.
        if (Reversed()) {
            (axis == 0 ? low.x : low.y) = 1.0f - n;
        } else {
            (axis == 0 ? high.x : high.y) = n;
        }
        fill->SetAnchors(low, high);
    }
    if (RectTransform* handle = handleRect.Get()) {
        // Both anchors along the axis get this same place, so the value moves the handle without
        // stretching it.
        float at = Reversed() ? 1.0f - n : n;
        Vec2 low{0.0f, 0.0f};
        Vec2 high{1.0f, 1.0f};
        (axis == 0 ? low.x : low.y) = at;
        (axis == 0 ? high.x : high.y) = at;
        handle->SetAnchors(low, high);
    }
}

void Slider::UpdateFromPointer(const PointerEventData& eventData) {
    // The track is the handle's parent when there is a handle, else the fill's parent, else
    // the slider itself.
    RectTransform* track = GetGameObject().GetComponent<RectTransform>();
    RectTransform* moving = handleRect.Get() ? handleRect.Get() : fillRect.Get();
    if (moving) {
        if (GameObject* parent = moving->GetGameObject().Parent()) {
            if (auto* parentRect = parent->GetComponent<RectTransform>()) {
                track = parentRect;
            }
        }
    }
    if (!track) {
        return;
    }
    Rect rect = track->GetRect();
    Vec2 local = track->ScreenToLocal(eventData.position);
    // The rect's origin need not be zero: with x = -100 and width 200, a local x of 50 gives 150 /
    // 200 = 0.75. A track without size gives 0 instead of dividing by zero.
    float fraction = Axis() == 0 ? (rect.width > 0.0f ? (local.x - rect.x) / rect.width : 0.0f)
                                 : (rect.height > 0.0f ? (local.y - rect.y) / rect.height : 0.0f);
    fraction = Mathf::Clamp01(fraction);
    SetNormalizedValue(Reversed() ? 1.0f - fraction : fraction);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (!IsInteractable()) {
        return;
    }
    eventData.useDragThreshold = false;
    UpdateFromPointer(eventData);
}

void Slider::OnBeginDrag(PointerEventData& eventData) {
    if (IsInteractable()) {
        UpdateFromPointer(eventData);
    }
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (IsInteractable()) {
        UpdateFromPointer(eventData);
    }
}

}  // namespace engine
