#include "game/presentation/translatable.h"

#include <utility>

#include "engine/core/game_object.h"
#include "game/presentation/localization.h"

void Translatable::SetLabel(std::string value) {
    label = std::move(value);
    OnLabelChange.Invoke();
    onLabelChange.Invoke();
}

void Translatable::Translate() {
    Localization::Translate(*this, OnTranslated);
}

void Translatable::Awake() {
    if (!textComponent) {
        textComponent = GetComponent<engine::Text>();
    }
    if (label.empty() && textComponent) {
        label = textComponent->GetText();
    }
}

void Translatable::OnEnable() {
    translateListener = OnLabelChange.AddListener([this] { Translate(); });
    Translate();
}

void Translatable::OnDisable() {
    OnLabelChange.RemoveListener(translateListener);
    translateListener = 0;
}
