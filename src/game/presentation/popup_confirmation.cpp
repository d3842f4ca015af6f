/*
 * Asks a yes/no question: Ask stores an action for each answer and shows the object, and a button
 * press takes its action out, clears both, hides the object and only then runs it. The button
 * subscriptions last from Awake to OnDestroy, so hiding the popup between questions keeps them.
 */
#include "game/presentation/popup_confirmation.h"

#include <utility>

#include "engine/core/game_object.h"
#include "game/presentation/translatable.h"

void PopupConfirmation::Awake() {
    if (engine::Button* confirm = buttonConfirm.Get()) {
        confirmSubscription = confirm->OnClick.Subscribe([this] { Confirm(); });
    }
    if (engine::Button* cancel = buttonCancel.Get()) {
        cancelSubscription = cancel->OnClick.Subscribe([this] { Cancel(); });
    }
}

void PopupConfirmation::OnDestroy() {
    confirmSubscription.Reset();
    cancelSubscription.Reset();
}

void PopupConfirmation::SetOnConfirm(std::function<void()> action) {
    onConfirm = std::move(action);
}

void PopupConfirmation::SetOnCancel(std::function<void()> action) {
    onCancel = std::move(action);
}

void PopupConfirmation::SetQuestion(const std::string& key) {
    engine::Text* question = textQuestion.Get();
    if (question == nullptr) {
        return;
    }
    // With a Translatable the key becomes its label, translated at once if that component is
    // enabled, otherwise when it is next enabled. Without one the key itself is shown.
    if (auto* translatable = question->GetGameObject().GetComponent<Translatable>()) {
        translatable->SetLabel(key);
    } else {
        question->SetText(key);
    }
}

void PopupConfirmation::Show() {
    GetGameObject().SetActive(true);
}

void PopupConfirmation::Disable() {
    GetGameObject().SetActive(false);
}

void PopupConfirmation::Confirm() {
    // Taken out first: the action may ask the next question on this same popup.
    std::function<void()> action = std::exchange(onConfirm, {});
    // The unused action goes too, so a second call before a new question finds nothing to run.
    onCancel = {};
    Disable();
    if (action) {
        action();
    }
}

void PopupConfirmation::Cancel() {
    std::function<void()> action = std::exchange(onCancel, {});
    onConfirm = {};
    Disable();
    if (action) {
        action();
    }
}

void PopupConfirmation::Ask(const std::string& questionKey, std::function<void()> confirmed,
                            std::function<void()> cancelled) {
    // All three are replaced before the popup appears; leaving out `cancelled` clears any earlier
    // cancel action.
    SetQuestion(questionKey);
    SetOnConfirm(std::move(confirmed));
    SetOnCancel(std::move(cancelled));
    Show();
}
