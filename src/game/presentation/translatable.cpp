#include "game/presentation/translatable.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "game/presentation/localization.h"

namespace {

/// The Translatables that are enabled now, in the order they were enabled.
std::vector<Translatable*>& Enabled() {
    // Never destroyed, so a label that outlives the program's statics can still leave it.
    static auto* enabled = new std::vector<Translatable*>();
    return *enabled;
}

bool IsListed(const Translatable* translatable) {
    const auto& enabled = Enabled();
    return std::find(enabled.begin(), enabled.end(), translatable) != enabled.end();
}

void Forget(const Translatable* translatable) {
    auto& enabled = Enabled();
    enabled.erase(std::remove(enabled.begin(), enabled.end(), translatable), enabled.end());
}

}  // namespace

Translatable::~Translatable() {
    Forget(this);  // a world torn down at once may skip the disabling
}

void Translatable::SetLabel(std::string value) {
    label = std::move(value);
    OnLabelChange.Invoke();
    onLabelChange.Invoke();
}

void Translatable::Translate() {
    Localization::Translate(*this, OnTranslated);
}

void Translatable::TranslateEnabled() {
    // A translation's callback may show or hide other labels: walk a copy, and skip the ones
    // that were disabled meanwhile.
    const std::vector<Translatable*> snapshot = Enabled();
    for (Translatable* translatable : snapshot) {
        if (IsListed(translatable)) {
            translatable->Translate();
        }
    }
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
    if (!IsListed(this)) {
        Enabled().push_back(this);
    }
    translateSubscription = OnLabelChange.Subscribe([this] { Translate(); });
    Translate();
}

void Translatable::OnDisable() {
    Forget(this);
    translateSubscription.Reset();
}
