#include "game/presentation/popup_confirmation.h"

#include <utility>

#include "engine/core/game_object.h"

void PopupConfirmation::Awake() {
    if (buttonCancel) {
        buttonCancel->OnClick.AddListener([this] { Disable(); });
    }
}

void PopupConfirmation::SetOnConfirm(std::function<void()> action) {
    if (buttonConfirm && action) {
        buttonConfirm->OnClick.AddListener(std::move(action));
    }
}

void PopupConfirmation::SetOnCancel(std::function<void()> action) {
    if (buttonCancel && action) {
        buttonCancel->OnClick.AddListener(std::move(action));
    }
}

void PopupConfirmation::Show() {
    GetGameObject().SetActive(true);
}

void PopupConfirmation::Disable() {
    GetGameObject().SetActive(false);
}
