/*
 * Fills the bonus shop with cards from the configuration and controls its close button and its
 * "slots full" notice. Cards are made once in Start, so the kind filter and the consumer must be
 * set before then. Prices are fixed at that moment too, depending on whether the training is
 * completed.
 */
#include "game/bonuses/equip_bonuses_panel.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "game/bonuses/shop_bonus_card.h"
#include "game/core/data_manager.h"
#include "game/core/utils.h"

namespace {

constexpr const char* POPUP_CALL = "HidePopupBonusesMax";

}  // namespace

void EquipBonusesPanel::Start() {
    if (!DataManager::HasGameData() || !itemCardTemplate || cardsWrapper == nullptr) {
        return;
    }
    const bool trained = Utils::IsTrainingCompleted();
    for (const Quorvell::Data::BonusSettingsData& entry :
         DataManager::GameData.mission.bonusSettings) {
        const std::optional<Const::Bonus> kind = Const::ParseBonus(entry.id);
        // With a filter set, an id that ParseBonus does not know is skipped; without one it still
        // gets a card, but no picture.
        if (!limitShownBonuses.empty() &&
            (!kind || std::find(limitShownBonuses.begin(), limitShownBonuses.end(), *kind) ==
                          limitShownBonuses.end())) {
            continue;
        }
        engine::SpritePtr picture;
        for (const ScriptableBonus& bonus : bonusData) {
            if (kind && bonus.id == *kind) {
                picture = bonus.image;
            }
        }
        ShopItemCard* card = itemCardTemplate(*cardsWrapper);
        if (card == nullptr) {
            continue;
        }
        card->GetGameObject().SetName("Card " + entry.id);
        if (auto* bonusCard = dynamic_cast<ShopBonusCard*>(card)) {
            // Linked before Initialize, so the card already knows its panel and consumer when it
            // is set up.
            bonusCard->panel = this;
            if (bonusConsumer != nullptr) {
                bonusCard->bonusConsumer = bonusConsumer;
            }
        }
        card->Initialize(entry.id, trained ? entry.price : 0, entry.quantity, picture);
    }
}

void EquipBonusesPanel::EnableCloseButton(bool value) {
    if (closeButton != nullptr) {
        closeButton->SetActive(value);
    }
}

void EquipBonusesPanel::CheckForEquippedBonuses() {
    // Listeners run while the panel is still shown.
    OnCloseShopPanel.Invoke();
    Hide();
}

void EquipBonusesPanel::EnablePopupBonusesMax() {
    if (popupBonusesMax == nullptr) {
        return;
    }
    popupBonusesMax->SetActive(true);
    // Drops the pending hide so that the full time starts again: shown at 0 s and again at 1.5 s,
    // the notice goes away at 3.5 s instead of 2 s.
    CancelInvoke(POPUP_CALL);
    Invoke(POPUP_CALL, POPUP_TIME, [this] {
        if (popupBonusesMax != nullptr) {
            popupBonusesMax->SetActive(false);
        }
    });
}
