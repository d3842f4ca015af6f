#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"

/// A question with a confirm and a cancel button, on the popup's own object (shown by
/// activating it). Cancel always hides the popup; the actions given accumulate on their
/// buttons, in the order given.
class PopupConfirmation : public engine::Component {
public:
    /// Scene setting: the confirming button.
    engine::Handle<engine::Button> buttonConfirm;
    /// Scene setting: the cancelling button.
    engine::Handle<engine::Button> buttonCancel;

    /// Wires the cancel button to Disable.
    void Awake() override;
    /// Adds `action` to what the confirm button does.
    void SetOnConfirm(std::function<void()> action);
    /// Adds `action` to what the cancel button does (after hiding the popup).
    void SetOnCancel(std::function<void()> action);
    /// Shows the popup.
    void Show();
    /// Hides the popup.
    void Disable();
};
