/*
 * Stores a price and keeps its optional label in step with it.
 */
#include "game/bonuses/price_slot.h"

#include <string>

#include "engine/ui/text.h"

void PriceSlot::SetPrice(int value) {
    Price = value;
    if (textPrice != nullptr) {
        textPrice->SetText(std::to_string(value));
    }
}
