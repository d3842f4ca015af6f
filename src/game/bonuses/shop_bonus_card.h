#pragma once

#include "game/bonuses/shop_item_card.h"
#include "game/data/bonus_data.h"

class BonusConsumer;
class EquipBonusesPanel;

/// A bonus on sale: buying it pays the price and equips one pack, when a slot is free for it.
class ShopBonusCard : public ShopItemCard {
public:
    /// The bonus bought: its id and pack size.
    Quorvell::Data::BonusData bonusData;
    /// The scene's bonus consumer (found at creation when not set).
    BonusConsumer* bonusConsumer = nullptr;
    /// The panel the card is on (found above the card when not set).
    EquipBonusesPanel* panel = nullptr;

    /// Finds the consumer and the panel.
    void Awake() override;
    /// Also keeps the bonus's id and pack size.
    void Initialize(const std::string& name, int price, int quantity,
                    engine::SpritePtr sprite) override;
    /// Pays and equips, or shows that no slot is free.
    void PurchaseItem() override;
};
