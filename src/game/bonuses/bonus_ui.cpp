/*
 * Runs one slot of the bonus bar, where the effect of a tap depends on whether the equip panel is
 * open and whether the slot shows a picture. Using a unit is left to the listeners of bonusAction,
 * while a sale is settled here from the consumer's count: refund first, then unequip, then the
 * event. SetImage decides what counts as a filled slot, because the picture's enabled flag is the
 * state that the tap logic reads.
 */
#include "game/bonuses/bonus_ui.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/bonuses/bonus_consumer.h"
#include "game/bonuses/bonus_events.h"
#include "game/bonuses/equip_bonuses_panel.h"
#include "game/core/data_manager.h"
#include "game/core/utils.h"
#include "game/data/config_lookup.h"
#include "game/mission/game_manager.h"

void BonusUI::Awake() {
    FindConsumer();
}

void BonusUI::FindConsumer() {
    if (bonusConsumer == nullptr) {
        bonusConsumer = GetGameObject().GetScene().FindObjectOfType<BonusConsumer>(true);
    }
}

void BonusUI::SetData(const Quorvell::Data::BonusData& value) {
    bonusData = value;
    SetQuantity(value.quantity);
}

bool BonusUI::HoldsBonus() const {
    return iconImage != nullptr && iconImage->IsEnabled();
}

void BonusUI::TriggerBonusAction() {
    // Looked up again because the consumer may not have been in the scene yet when Awake ran.
    FindConsumer();
    EquipBonusesPanel* panel =
        bonusConsumer != nullptr ? bonusConsumer->GetEquipBonusesPanel() : nullptr;
    const bool panelShown = panel != nullptr && panel->IsShown();
    if (!panelShown) {
        // In an editor run a blank slot opens the panel just for an admin.
        if (HoldsBonus()) {
            if (bonusAction.Count() > 0) {
                bonusAction.Invoke(this);
            }
        } else if (panel != nullptr && (!GameManager::FromEditor || Utils::isUserAdmin())) {
            panel->Show();
        }
        return;
    }
    if (HoldsBonus()) {
        RemoveBonus();
    }
}

void BonusUI::SetImage(engine::SpritePtr sprite) {
    // Taken before the move below, which leaves the pointer empty.
    const bool has = sprite != nullptr;
    if (iconImage != nullptr) {
        iconImage->SetSprite(std::move(sprite));
        iconImage->SetEnabled(has);
    }
    if (iconAdd != nullptr && has) {
        iconAdd->SetEnabled(false);
    }
}

void BonusUI::SetQuantity(int value) {
    if (quantityText != nullptr) {
        // A count of 0 still shows as "0" with its badge; blank slots pass -1, which clears both.
        quantityText->SetText(value < 0 ? std::string() : std::to_string(value));
    }
    if (quantityBadge != nullptr) {
        quantityBadge->SetActive(value >= 0);
    }
}

void BonusUI::DisableButton(bool value) {
    if (button != nullptr) {
        button->SetInteractable(!value);
    }
}

void BonusUI::RemoveBonus() {
    if (bonusConsumer == nullptr) {
        return;
    }
    const auto& equipped = bonusConsumer->EquippedBonuses();
    const auto found = equipped.find(bonusData.id);
    if (found == equipped.end()) {
        return;
    }
    // Copied now because unequipping may erase the map entry behind the iterator.
    const int units = found->second;
    const Quorvell::Data::BonusSettingsData* entry =
        DataManager::HasGameData() ? Quorvell::Data::ConfigLookup::FindBonusSettings(
                                         DataManager::GameData.mission.bonusSettings, bonusData.id)
                                   : nullptr;
    int refund = 0;
    if (entry != nullptr) {
        // Cards cost 0 until the training is completed, so the refund is 0 as well. Afterwards 7
        // units in packs of 3 at price 100 give 7 / 3 = 2 whole packs and a refund of 200. A pack
        // size of 0 skips the division.
        const int price = Utils::IsTrainingCompleted() ? entry->price : 0;
        // Only whole packs are paid back.
        refund = entry->quantity > 0 ? (units / entry->quantity) * price : 0;
    }
    EquipBonusesPanel* panel = bonusConsumer->GetEquipBonusesPanel();
    // The callback may run after the panel is destroyed, so it holds a handle that it checks
    // instead of a raw pointer.
    engine::Handle<EquipBonusesPanel> panelHandle(panel);
    Utils::EarnMoney(refund, [panelHandle] {
        if (EquipBonusesPanel* shown = panelHandle.Get()) {
            shown->UpdateUserMoney();
        }
    });
    const std::string id = bonusData.id;
    bonusConsumer->UnequipBonus(bonusData);
    BonusEvents::OnBonusSold.Invoke(id, refund);
}
