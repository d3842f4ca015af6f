#pragma once

#include "engine/core/object.h"
#include "engine/ui/i_begin_drag_handler.h"
#include "engine/ui/i_drag_handler.h"
#include "engine/ui/scene_event.h"
#include "engine/ui/selectable.h"

namespace engine {

class RectTransform;

/// A value between a minimum and a maximum shown as a bar (the fill rect stretches to the
/// value) with an optional handle; the player presses or drags along it to choose. The value
/// always stays in the range (rounded when whole numbers are asked for) and OnValueChanged is
/// raised once for each actual change, whoever made it.
class Slider : public Selectable, public IBeginDragHandler, public IDragHandler {
public:
    /// Which end is the minimum.
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    /// Raised with the new value after each change.
    SceneEvent<float> OnValueChanged;

    /// The value, within [MinValue, MaxValue].
    float Value() const { return value; }
    /// Sets the value (clamped, rounded for whole numbers), raising OnValueChanged on change.
    void SetValue(float newValue);
    /// Sets the value without raising OnValueChanged.
    void SetValueWithoutNotify(float newValue);
    /// The smallest value.
    float MinValue() const { return minValue; }
    /// Sets the minimum; the value is brought back into range.
    void SetMinValue(float newMin);
    /// The largest value.
    float MaxValue() const { return maxValue; }
    /// Sets the maximum; the value is brought back into range.
    void SetMaxValue(float newMax);
    /// True when the value is a whole number.
    bool WholeNumbers() const { return wholeNumbers; }
    /// Sets whether the value is rounded to whole numbers.
    void SetWholeNumbers(bool value);
    /// Where the value lies in the range, 0..1.
    float NormalizedValue() const;
    /// Sets the value from a place in the range, 0..1.
    void SetNormalizedValue(float fraction);
    /// Which end is the minimum.
    Direction GetDirection() const { return direction; }
    /// Sets which end is the minimum.
    void SetDirection(Direction newDirection);

    /// The bar that stretches to the value, or null.
    RectTransform* FillRect() const { return fillRect.Get(); }
    /// Sets the bar.
    void SetFillRect(RectTransform* rect);
    /// The handle that sits at the value, or null.
    RectTransform* HandleRect() const { return handleRect.Get(); }
    /// Sets the handle.
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

private:
    void Set(float newValue, bool notify);
    float Clamped(float candidate) const;
    void UpdateVisuals();
    void UpdateFromPointer(const PointerEventData& eventData);
    int Axis() const;
    bool Reversed() const;

    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    bool wholeNumbers = false;
};

}  // namespace engine
