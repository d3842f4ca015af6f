#include "engine/ui/toggle.h"

#include "engine/core/game_object.h"
#include "engine/ui/toggle_group.h"

namespace engine {

Toggle::~Toggle() {
    if (ToggleGroup* current = group.Get()) {
        current->UnregisterToggle(this);
    }
}

void Toggle::SetIsOn(bool value) {
    Set(value, true);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    Set(value, false);
}

void Toggle::SetCheckGraphic(Graphic* graphic) {
    checkGraphic = graphic;
    ShowCheck();
}

void Toggle::SetGroup(ToggleGroup* value) {
    if (ToggleGroup* current = group.Get()) {
        current->UnregisterToggle(this);
    }
    group = value;
    if (value) {
        value->RegisterToggle(this);
        if (isOn) {
            value->NotifyToggleOn(this);
        }
    }
}

void Toggle::Set(bool value, bool notify) {
    if (value == isOn) {
        return;
    }
    ToggleGroup* current = group.Get();
    // In a group that must keep one on, the on toggle cannot be turned off by itself.
    if (!value && current && !current->AllowSwitchOff() && current->ActiveToggles().size() <= 1) {
        return;
    }
    isOn = value;
    ShowCheck();
    if (isOn && current) {
        current->NotifyToggleOn(this);
    }
    if (notify) {
        OnValueChanged.Invoke(isOn);
    }
}

void Toggle::ShowCheck() {
    Graphic* check = checkGraphic.Get();
    if (!check) {
        return;
    }
    // A check mark on an element of its own is shown or hidden with everything on it.
    GameObject& mark = check->GetGameObject();
    if (&mark != &GetGameObject()) {
        check->SetEnabled(true);
        mark.SetActive(isOn);
    } else {
        check->SetEnabled(isOn);
    }
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    (void)eventData;
    if (IsInteractable()) {
        SetIsOn(!isOn);
    }
}

}  // namespace engine
