#pragma once

#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/i_pointer_click_handler.h"
#include "engine/ui/scene_event.h"
#include "engine/ui/selectable.h"

namespace engine {

class ToggleGroup;

/// An on/off switch: a click flips it, its check graphic shows while it is on (a check
/// graphic on an element of its own shows or hides that whole element), and
/// OnValueChanged reports every change. In a toggle group only one is on at a time.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    /// Raised with the new state after each change.
    SceneEvent<bool> OnValueChanged;

    ~Toggle() override;
    /// True when on.
    bool IsOn() const { return isOn; }
    /// Turns it on or off, raising OnValueChanged when that changes it.
    void SetIsOn(bool value);
    /// Turns it on or off without raising OnValueChanged.
    void SetIsOnWithoutNotify(bool value);
    /// The graphic shown while on (a check mark), or null.
    Graphic* CheckGraphic() const { return checkGraphic.Get(); }
    /// Sets the graphic shown while on.
    void SetCheckGraphic(Graphic* graphic);
    /// The group that makes it exclusive, or null.
    ToggleGroup* Group() const { return group.Get(); }
    /// Joins a group (null: none).
    void SetGroup(ToggleGroup* value);

    void OnPointerClick(PointerEventData& eventData) override;

private:
    void Set(bool value, bool notify);
    void ShowCheck();

    Handle<Graphic> checkGraphic;
    Handle<ToggleGroup> group;
    bool isOn = false;
};

}  // namespace engine
