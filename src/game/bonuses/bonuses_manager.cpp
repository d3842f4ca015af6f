/*
 * Builds the slots of the bonus bar once from the game data and afterwards just switches them on
 * and off. Each configured bonus has its own slot, and a separate row of blank slots stands for
 * the free places. Showing a bonus takes one blank away and hiding it brings one back, so the
 * visible total stays level as long as the two calls are paired.
 */
#include "game/bonuses/bonuses_manager.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "game/bonuses/bonus_ui.h"
#include "game/core/data_manager.h"

namespace {

engine::SpritePtr PictureOf(const std::vector<ScriptableBonus>& pictures, const std::string& id) {
    for (const ScriptableBonus& picture : pictures) {
        if (Const::BonusName(picture.id) == id) {
            return picture.image;
        }
    }
    return nullptr;
}

}  // namespace

void BonusesManager::Awake() {
    availableBonuses.clear();
    emptySlots.clear();
    if (!DataManager::HasGameData() || bonusWrapper == nullptr || !slotTemplate) {
        return;
    }
    // Stays 0 when the checks above return early, and then the bar has no slots at all.
    maxNumberOfBonuses = DataManager::GameData.mission.spaceship.bonusesMax;
    // Runs on through both loops, so the blank slots are numbered after the bonus slots.
    int index = 0;
    for (const Quorvell::Data::BonusSettingsData& entry :
         DataManager::GameData.mission.bonusSettings) {
        BonusUI* slot = slotTemplate(*bonusWrapper, index++);
        slot->GetGameObject().SetActive(false);
        slot->SetData(Quorvell::Data::BonusData(entry.id, entry.quantity));
        engine::SpritePtr picture = PictureOf(bonusData, entry.id);
        if (picture == nullptr) {
            engine::Debug::LogError("The bonus \"" + entry.id +
                                    "\" has no picture; its slot shows none.");
        }
        slot->SetImage(picture);
        slot->GetGameObject().SetName("Slot " + entry.id);
        availableBonuses.push_back(slot);
    }
    for (int i = 0; i < maxNumberOfBonuses; ++i) {
        BonusUI* slot = slotTemplate(*bonusWrapper, index++);
        slot->GetGameObject().SetActive(false);
        slot->SetImage(nullptr);
        // The quantity of -1 makes SetQuantity clear the text and hide the badge.
        slot->SetData(Quorvell::Data::BonusData("", -1));
        slot->GetGameObject().SetName("Blank " + std::to_string(i + 1));
        emptySlots.push_back(slot);
    }
}

BonusUI* BonusesManager::SlotOf(const std::string& id) const {
    for (BonusUI* slot : availableBonuses) {
        if (slot->Data().id == id) {
            return slot;
        }
    }
    return nullptr;
}

void BonusesManager::ShowBonus(const std::string& id, const std::function<void(BonusUI*)>& action) {
    BonusUI* slot = SlotOf(id);
    if (slot == nullptr) {
        return;
    }
    // Listeners add up, so call this once per HideBonus: a second call would make one tap run the
    // action twice and would hide another blank slot.
    slot->bonusAction.AddListener(action);
    slot->GetGameObject().SetActive(true);
    ShowEmptySlot(false);
}

void BonusesManager::HideBonus(const std::string& id) {
    BonusUI* slot = SlotOf(id);
    if (slot == nullptr) {
        return;
    }
    // Drops the listener added by ShowBonus, so the slot starts without one when it is next
    // equipped.
    slot->bonusAction.Clear();
    slot->GetGameObject().SetActive(false);
    ShowEmptySlot(true);
}

// Changes the first blank slot whose state differs and stops there. With three blanks visible, a
// call with false hides the first and leaves two; when none differs, nothing happens.
void BonusesManager::ShowEmptySlot(bool value) {
    for (BonusUI* slot : emptySlots) {
        if (slot->GetGameObject().ActiveSelf() != value) {
            slot->GetGameObject().SetActive(value);
            return;
        }
    }
}
