#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

/// A button's disabled look: an overlay object shown exactly while the button cannot be used
/// (the button itself, on the same object, stops taking presses too).
class UIButton : public engine::Component {
public:
    /// Scene setting: the overlay shown while not interactable.
    engine::Handle<engine::GameObject> disabled;

    /// True while the button can be used.
    bool Interactable() const { return interactable; }
    /// Stores the state, shows `disabled` exactly when false, and passes it to the button.
    void SetInteractable(bool value);

private:
    bool interactable = true;
};
