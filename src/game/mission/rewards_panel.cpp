/*
 * Fills the reward display from two numbers, skipping medal slots or a text left null.
 */
#include "game/mission/rewards_panel.h"

#include <string>

#include "engine/ui/image.h"
#include "engine/ui/text.h"

void RewardsPanel::ShowMedals(int value) {
    if (value <= 0) {
        return;
    }
    const size_t count = static_cast<size_t>(value);
    for (size_t i = 0; i < count && i < medalsContainer.size(); ++i) {
        if (medalsContainer[i] == nullptr) {
            continue;
        }
        medalsContainer[i]->SetSprite(medalsImage);
        // The colour follows the total, not the slot: 2 medals paint slots 0 and 1 with entry 1.
        // Without such an entry the slot keeps its colour.
        if (count - 1 < medalsColors.size()) {
            medalsContainer[i]->SetColor(medalsColors[count - 1]);
        }
    }
}

void RewardsPanel::ShowMoney(int value) {
    if (textMoney != nullptr) {
        textMoney->SetText("+" + std::to_string(value));
    }
}
