/*
 * Stores one flag and mirrors it outward: inverted to the overlay, unchanged to the engine button.
 */
#include "game/presentation/ui_button.h"

#include "engine/ui/button.h"

void UIButton::SetInteractable(bool value) {
    interactable = value;
    if (engine::GameObject* overlay = disabled.Get()) {
        overlay->SetActive(!value);
    }
    if (auto* button = GetComponent<engine::Button>()) {
        button->SetInteractable(value);
    }
}
