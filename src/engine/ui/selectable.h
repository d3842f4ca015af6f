#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/i_pointer_down_handler.h"
#include "engine/ui/i_pointer_up_handler.h"

namespace engine {

class CanvasGroup;
class Scene;

/// Base of the widgets the player operates (buttons, sliders, toggles, drop-down lists, text
/// fields): an interactable flag and the look of each state. The target graphic is tinted
/// with the normal, pressed or disabled colour; a widget that cannot be used also draws its
/// whole element at `DisabledAlpha`, so it plainly looks disabled.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    /// The widget's own interactable flag.
    bool Interactable() const { return interactable; }
    /// Makes the widget usable or not; the look follows at once.
    void SetInteractable(bool value);
    /// True when the widget can be used now: its flag is on, it is active and enabled, and
    /// every opacity group above lets widgets be used.
    bool IsInteractable() const;
    /// True while a pointer that went down on the widget is held.
    bool IsPressed() const { return pressed; }
    /// True while the widget is pressed and the pointer holding it is over it: the pressed tint
    /// shows then, and a pointer slid off shows the normal look (letting go there is no click).
    bool LooksPressed() const;

    /// The graphic tinted by the state (the element's own graphic unless set).
    Graphic* TargetGraphic() const;
    /// Sets the graphic tinted by the state.
    void SetTargetGraphic(Graphic* graphic) { targetGraphic = graphic; }
    /// Tint when usable and not pressed.
    Color NormalColor() const { return normalColor; }
    /// Sets the normal tint.
    void SetNormalColor(Color value) { normalColor = value; }
    /// Tint while pressed.
    Color PressedColor() const { return pressedColor; }
    /// Sets the pressed tint.
    void SetPressedColor(Color value) { pressedColor = value; }
    /// Tint while the widget cannot be used.
    Color DisabledColor() const { return disabledColor; }
    /// Sets the disabled tint.
    void SetDisabledColor(Color value) { disabledColor = value; }
    /// Opacity factor of the whole element while the widget cannot be used, 0..1.
    float DisabledAlpha() const { return disabledAlpha; }
    /// Sets the disabled opacity factor.
    void SetDisabledAlpha(float value) { disabledAlpha = value; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

protected:
    /// Tints the target graphic for the current state.
    void UpdateVisual();

private:
    // The opacity groups above the widget and its own graphic, as found while the scene's
    // structure stays the same (the look is brought in line every frame).
    struct Lookups {
        const Scene* scene = nullptr;
        uint64_t structureVersion = 0;
        std::vector<CanvasGroup*> groups;
        Graphic* graphic = nullptr;
    };
    const Lookups& Found() const;

    mutable Lookups lookups;
    Handle<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.62f, 0.64f, 0.70f, 1.0f};
    float disabledAlpha = 0.5f;
    bool interactable = true;
    bool pressed = false;
    int pressPointer = 0;
};

}  // namespace engine
