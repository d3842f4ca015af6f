/*
 * Tracks whether a widget is pressed and tints its target graphic to match its state. Callbacks
 * refresh the tint at once, and LateUpdate repeats it to catch changes that arrive without one,
 * such as a canvas group being switched or the pointer sliding off. IsInteractable and
 * TargetGraphic share the lookups that Found renews.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"

namespace engine {

void Selectable::SetInteractable(bool value) {
    interactable = value;
    if (!value) {
        pressed = false;
    }
    UpdateVisual();
}

const Selectable::Lookups& Selectable::Found() const {
    const Scene& scene = GetGameObject().GetScene();
    // The raw pointers in the lookups are reused only while this version stands. The scene is
    // compared too, since two scenes can have equal version numbers.
    if (lookups.scene != &scene || lookups.structureVersion != scene.StructureVersion()) {
        lookups.scene = &scene;
        lookups.structureVersion = scene.StructureVersion();
        lookups.groups.clear();
        for (const GameObject* o = &GetGameObject(); o; o = o->Parent()) {
            if (auto* group = o->GetComponent<CanvasGroup>()) {
                lookups.groups.push_back(group);
            }
        }
        lookups.graphic = GetGameObject().GetComponent<Graphic>();
    }
    return lookups;
}

bool Selectable::IsInteractable() const {
    if (!interactable || !IsActiveAndEnabled()) {
        return false;
    }
    for (const CanvasGroup* group : Found().groups) {
        // Flags are read afresh on each call; only the list of groups is kept. A disabled group
        // blocks nothing.
        if (group->IsEnabled() && !group->Interactable()) {
            return false;
        }
    }
    return true;
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* set = targetGraphic.Get()) {
        return set;
    }
    return Found().graphic;
}

bool Selectable::LooksPressed() const {
    if (!pressed) {
        return false;
    }
    const PointerEventData* pointer =
        EventSystem::Of(GetGameObject().GetScene().GetWorld()).PointerData(pressPointer);
    if (pointer == nullptr) {
        return true;  // pressed by a direct call, not by a routed pointer
    }
    const GameObject* over = pointer->pointerEnter.Get();
    // Elements below the widget, such as a label, count as being over it.
    return over != nullptr && over->IsWithin(GetGameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    // A press on an unusable widget is not recorded, so enabling it mid-hold does not make it look
    // pressed.
    pressed = IsInteractable();
    pressPointer = eventData.pointerId;
    UpdateVisual();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    (void)eventData;
    pressed = false;
    UpdateVisual();
}

void Selectable::OnEnable() {
    UpdateVisual();
}

void Selectable::OnDisable() {
    pressed = false;
    UpdateVisual();
}

void Selectable::LateUpdate() {
    UpdateVisual();
}

void Selectable::UpdateVisual() {
    Graphic* graphic = TargetGraphic();
    if (!graphic) {
        return;
    }
    // Checked before the press, so a widget blocked by a group while held shows the disabled tint.
    if (!IsInteractable()) {
        graphic->SetStateTint(disabledColor);
    } else if (LooksPressed()) {
        graphic->SetStateTint(pressedColor);
    } else {
        graphic->SetStateTint(normalColor);
    }
}

}  // namespace engine
