/*
 * Sells a bonus by checking for room, then paying, then equipping. Initialize fills both the
 * visible card and bonusData, and PurchaseItem takes the price from the card's label but the bonus
 * from bonusData, so the card has to be initialized before it is pressed.
 */
#include "game/bonuses/shop_bonus_card.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/bonuses/bonus_consumer.h"
#include "game/bonuses/bonus_events.h"
#include "game/bonuses/equip_bonuses_panel.h"
#include "game/core/utils.h"

void ShopBonusCard::Awake() {
    if (bonusConsumer == nullptr) {
        bonusConsumer = GetGameObject().GetScene().FindObjectOfType<BonusConsumer>(true);
    }
    if (panel == nullptr) {
        panel = GetGameObject().GetComponentInParent<EquipBonusesPanel>();
    }
}

void ShopBonusCard::Initialize(const std::string& name, int price, int quantity,
                               engine::SpritePtr sprite) {
    ShopItemCard::Initialize(name, price, quantity, std::move(sprite));
    bonusData = Quorvell::Data::BonusData(name, quantity);
}

void ShopBonusCard::PurchaseItem() {
    if (bonusConsumer == nullptr) {
        return;
    }
    // Room is checked before any payment, so a refused bonus costs nothing.
    if (!bonusConsumer->CanEquipBonus(bonusData)) {
        if (panel != nullptr) {
            panel->EnablePopupBonusesMax();
        }
        return;
    }
    // The callback holds a handle instead of a bare pointer, because the card may be destroyed
    // before it runs; the handle then gives null.
    engine::Handle<ShopBonusCard> self(this);
    Utils::PayMoney(Price(), [self] {
        ShopBonusCard* card = self.Get();
        if (card == nullptr) {
            return;
        }
        if (card->panel != nullptr) {
            card->panel->UpdateUserMoney();
        }
        if (card->bonusConsumer != nullptr) {
            card->bonusConsumer->EquipBonus(card->bonusData);
        }
        // Raised after the equip step, so listeners run once that call has returned.
        BonusEvents::OnBonusBought.Invoke(card->bonusData.id);
    });
}
