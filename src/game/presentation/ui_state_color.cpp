/*
 * Flips the flag first, then picks the colour from its new value.
 */
#include "game/presentation/ui_state_color.h"

void UIStateColor::ToggleState() {
    currentState = !currentState;
    if (engine::Graphic* shown = graphic.Get()) {
        shown->SetColor(currentState ? colorOn : colorOff);
    }
}
