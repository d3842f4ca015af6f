#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/subscription.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

/// The "are you sure?" popup: a question, a confirm button and a cancel button. The screen
/// that asks gives it the action to run on confirmation and shows it; each answer hides the
/// popup. One question is asked at a time: giving a new confirm action replaces the one
/// before, and cancelling drops it, so a confirmation runs only what the player confirmed.
class PopupConfirmation : public engine::Component {
public:
    /// Scene setting: runs the confirm action, then hides the popup.
    engine::Handle<engine::Button> buttonConfirm;
    /// Scene setting: runs the cancel action, drops both actions and hides the popup.
    engine::Handle<engine::Button> buttonCancel;
    /// Scene setting: the question, translated by its key (none: the question is fixed).
    engine::Handle<engine::Text> textQuestion;

    /// Makes `action` what confirming runs, in place of any action given before.
    void SetOnConfirm(std::function<void()> action);
    /// Makes `action` what cancelling runs (after the popup hides), in place of any before.
    void SetOnCancel(std::function<void()> action);
    /// Shows the translation of `key` as the question.
    void SetQuestion(const std::string& key);
    /// Shows the popup.
    void Show();
    /// Hides the popup.
    void Disable();
    /// Confirms, as the confirm button does.
    void Confirm();
    /// Cancels, as the cancel button does.
    void Cancel();
    /// Asks `questionKey` and runs `onConfirm` only when the player confirms.
    void Ask(const std::string& questionKey, std::function<void()> onConfirm,
             std::function<void()> onCancel = {});

    void Awake() override;
    void OnDestroy() override;

private:
    std::function<void()> onConfirm;
    std::function<void()> onCancel;
    engine::Subscription confirmSubscription;
    engine::Subscription cancelSubscription;
};
