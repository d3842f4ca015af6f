#pragma once

#include "game/bonuses/shop_item_card.h"

class IMemoryBudget;

/// Level memory on sale in the editor, one unit at a time, up to `totalMemoryMax`.
class ShopMemoryCard : public ShopItemCard {
public:
    /// Scene setting: the editor's memory budget.
    IMemoryBudget* memoryController = nullptr;
    /// The highest memory a level can reach (read from the configuration at creation).
    int memoryTotal = 0;

    /// Reads the ceiling.
    void Awake() override;
    /// True while another unit fits under the ceiling.
    bool CanPurchaseMemory() const;
    /// Pays and adds a unit, or shows the ceiling notice.
    void PurchaseItem() override;
};
