/*
 * Switches the closing image's press catching on when a tooltip opens and off on closing.
 */
#include "game/presentation/ui_tooltip_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/presentation/ui_tooltip.h"

void UITooltipManager::OpenClosingLayer() {
    if (engine::Image* layer = closingPanel.Get()) {
        layer->SetRaycastTarget(true);
    }
}

void UITooltipManager::CloseActiveTooltip() {
    if (auto* shown = GetGameObject().GetScene().FindObjectOfType<UITooltip>()) {
        shown->GetGameObject().SetActive(false);
    }
    // This runs even when no tooltip was found, so the layer does not go on catching presses.
    if (engine::Image* layer = closingPanel.Get()) {
        layer->SetRaycastTarget(false);
    }
}
