/*
 * Sells memory units against a ceiling that Awake copies from the configuration. PurchaseItem asks
 * CanPurchaseMemory before paying, and the unit is added in the payment callback.
 */
#include "game/bonuses/shop_memory_card.h"

#include "engine/core/object.h"
#include "game/bonuses/i_memory_budget.h"
#include "game/core/data_manager.h"
#include "game/core/utils.h"

void ShopMemoryCard::Awake() {
    if (DataManager::HasGameData()) {
        memoryTotal = DataManager::GameData.editor.totalMemoryMax;
    }
}

// The comparison is strict because one more unit must still fit: with a ceiling of 10, a sum of 9
// allows a purchase and a sum of 10 does not.
bool ShopMemoryCard::CanPurchaseMemory() const {
    return memoryController != nullptr &&
           memoryController->AdditionalMemory() + memoryController->StartingMaxMemory() <
               memoryTotal;
}

void ShopMemoryCard::PurchaseItem() {
    if (memoryController == nullptr) {
        return;
    }
    if (!CanPurchaseMemory()) {
        memoryController->EnablePopupMemoryMax();
        return;
    }
    engine::Handle<ShopMemoryCard> self(this);
    Utils::PayMoney(Price(), [self] {
        // Both the card and its controller are looked up again, since either may have gone since
        // the press.
        if (ShopMemoryCard* card = self.Get(); card != nullptr && card->memoryController) {
            card->memoryController->AddMemory(1);
        }
    });
}
