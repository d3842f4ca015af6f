/*
 * Makes the closing layer take presses whenever the tooltip is enabled, looking up its manager
 * when needed and keeping it for later.
 */
#include "game/presentation/ui_tooltip.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/presentation/ui_tooltip_manager.h"

void UITooltip::OnEnable() {
    if (tooltipManager.Get() == nullptr) {
        tooltipManager = GetGameObject().GetScene().FindObjectOfType<UITooltipManager>(true);
    }
    if (UITooltipManager* manager = tooltipManager.Get()) {
        manager->OpenClosingLayer();
    }
}
