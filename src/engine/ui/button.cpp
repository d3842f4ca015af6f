/*
 * Forwards clicks to OnClick, testing interactability at the click itself.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& eventData) {
    (void)eventData;
    if (IsInteractable()) {
        OnClick.Invoke();
    }
}

}  // namespace engine
