/*
 * Keeps panels in the order they were added and, on a back press, searches from the newest for one
 * that is showing. The press arrives through a subscription held only while the component is
 * enabled.
 */
#include "game/presentation/back_navigation.h"

#include <utility>

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"

namespace {

engine::InputSystem* InputOf(engine::Component& component) {
    return component.GetGameObject().GetScene().GetWorld().GetSystem<engine::InputSystem>();
}

}  // namespace

void BackNavigation::AddPanel(engine::GameObject& panel, std::function<void()> goBack) {
    panels.push_back({&panel, std::move(goBack)});
}

void BackNavigation::GoBack() {
    for (auto entry = panels.rbegin(); entry != panels.rend(); ++entry) {
        engine::GameObject* panel = entry->panel.Get();
        if (panel != nullptr && panel->ActiveInHierarchy()) {
            if (entry->goBack) {
                entry->goBack();
            }
            // One press serves one panel: even a showing panel with an empty `goBack` ends the
            // search, and `onNothingOpen` does not run.
            return;
        }
    }
    if (onNothingOpen) {
        onNothingOpen();
    }
}

void BackNavigation::OnEnable() {
    if (engine::InputSystem* input = InputOf(*this)) {
        backSubscription = input->OnBackPressed().Subscribe([this] { GoBack(); });
    }
}

void BackNavigation::OnDisable() {
    backSubscription.Reset();
}
