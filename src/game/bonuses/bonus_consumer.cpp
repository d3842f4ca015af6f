/*
 * Keeps the bonuses equipped on the ship, as counts by id, in step with their slots on screen and
 * with the player's record. Start fills the counts from the record; equipping, removing and using
 * bonuses change them and end in Changed, which copies them back and marks the record unsaved. The
 * save itself waits for OnDestroy, so many changes cost one save. A click on a slot arrives at
 * ActivateBonus, which checks for refusals, takes one from the count and starts the effect.
 */
#include "game/bonuses/bonus_consumer.h"

#include <algorithm>
#include <set>
#include <vector>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "game/auth/auth_manager.h"
#include "game/bonuses/barrier_controller.h"
#include "game/bonuses/bonus_events.h"
#include "game/bonuses/bonus_ui.h"
#include "game/bonuses/bonuses_manager.h"
#include "game/bonuses/equip_bonuses_panel.h"
#include "game/bonuses/invisibility_controller.h"
#include "game/bonuses/timed_bonus.h"
#include "game/bonuses/weapons_controller.h"
#include "game/core/data_manager.h"
#include "game/core/utils.h"
#include "game/data/config_lookup.h"
#include "game/mission/fuel_controller.h"
#include "game/mission/game_manager.h"
#include "game/mission/spaceship.h"
#include "game/presentation/audio_manager.h"

namespace {

// Null means either that no game data is loaded or that the id is not configured; callers treat
// both alike.
const Quorvell::Data::BonusSettingsData* Settings(const std::string& id) {
    return DataManager::HasGameData() ? Quorvell::Data::ConfigLookup::FindBonusSettings(
                                            DataManager::GameData.mission.bonusSettings, id)
                                      : nullptr;
}

// Stored ids of no configured kind are told about once per run, not on every mission.
void WarnUnknownBonus(const std::string& id) {
    static std::set<std::string> told;
    // insert reports true in second just for an id that was not in the set yet, which gives one
    // warning per id.
    if (told.insert(id).second) {
        engine::Debug::LogWarning("The player holds the bonus \"" + id +
                                  "\", which the configuration does not know; it is kept in "
                                  "the record but not shown.");
    }
}

}  // namespace

void BonusConsumer::Awake() {
    // A component the object lacks stays null, and the code that uses it later tests for that.
    spaceship = GetComponent<Spaceship>();
    weaponsController = GetComponent<WeaponsController>();
    invisibilityController = GetComponent<InvisibilityController>();
    barrierController = GetComponent<BarrierController>();
}

void BonusConsumer::Start() {
    RenderEquippedBonuses();
}

void BonusConsumer::OnDestroy() {
    // Without a signed-in id there is no record to save to.
    if (unsaved && !AuthManager::CurrentUserId.empty()) {
        unsaved = false;
        Utils::SaveUserData(AuthManager::CurrentUserId);
    }
}

void BonusConsumer::InitializeData() {
    if (const auto* fuel = Settings(Const::BonusName(Const::Bonus::fuel).data())) {
        // The cast drops the fraction, so an increment of 12.9 becomes 12.
        fuelIncreasePercentage = static_cast<int>(fuel->increment);
    }
    if (const auto* turbo = Settings(Const::BonusName(Const::Bonus::turbo).data())) {
        turboSpeedMultiplier = turbo->speedMultiplier;
    }
}

// Guards both directions: when false, the record's bonuses are not shown and changes made here are
// not written back to it. That covers missions started from the editor and players still in
// training.
bool BonusConsumer::CanLoadUserBonuses() const {
    if (inMission && GameManager::FromEditor) {
        return false;
    }
    return Utils::IsTrainingCompleted();
}

void BonusConsumer::RenderEquippedBonuses() {
    std::vector<Quorvell::Data::BonusData> list;
    if (CanLoadUserBonuses()) {
        list = AuthManager::CurrentUser.bonusesEquipped;
    }
    int shown = 0;
    for (const Quorvell::Data::BonusData& bonus : list) {
        // An id without a slot is skipped before it reaches equippedBonuses, so it takes no place;
        // its entry in the record is left as it is.
        if (bonusesManager != nullptr && bonusesManager->SlotOf(bonus.id) == nullptr) {
            WarnUnknownBonus(bonus.id);
            continue;
        }
        AddBonus(bonus);
        ++shown;
    }
    if (bonusesManager == nullptr) {
        return;
    }
    const std::vector<BonusUI*>& blanks = bonusesManager->EmptySlots();
    // Blank slots fill the places left over. With 4 places and 1 bonus shown, the blanks at
    // indexes 1, 2 and 3 are switched on; the inner check covers a shorter list of blanks.
    for (int index = shown; index < bonusesManager->MaxNumberOfBonuses(); ++index) {
        if (index < static_cast<int>(blanks.size())) {
            blanks[static_cast<size_t>(index)]->GetGameObject().SetActive(true);
        }
    }
}

// Adds a kind that is not held yet; for one already held it does nothing, so the first entry's
// quantity stands. It does not call Changed, which lets RenderEquippedBonuses load the record
// without marking it unsaved.
void BonusConsumer::AddBonus(const Quorvell::Data::BonusData& bonus) {
    if (equippedBonuses.count(bonus.id) > 0) {
        return;
    }
    if (bonusesManager != nullptr) {
        if (BonusUI* slot = bonusesManager->SlotOf(bonus.id)) {
            slot->SetQuantity(bonus.quantity);
        }
    }
    equippedBonuses[bonus.id] = bonus.quantity;
    if (bonusesManager != nullptr) {
        bonusesManager->ShowBonus(bonus.id, [this](BonusUI* slot) { ActivateBonus(slot); });
    }
    OnBonusAdded.Invoke(static_cast<int>(equippedBonuses.size()));
}

// A new kind enters with the quantity of `bonus`. For a held kind with a slot, the slot's pack
// size is added: 2 held and a pack of 3 make 5. Without a slot, the quantity of `bonus` is added
// instead.
void BonusConsumer::EquipBonus(const Quorvell::Data::BonusData& bonus) {
    BonusUI* slot = bonusesManager != nullptr ? bonusesManager->SlotOf(bonus.id) : nullptr;
    if (equippedBonuses.count(bonus.id) == 0) {
        AddBonus(bonus);
    } else if (slot != nullptr) {
        // One more pack of the configured size, whatever `bonus` says.
        UpdateQuantity(slot, slot->Data().quantity);
    } else {
        equippedBonuses[bonus.id] += bonus.quantity;
    }
    Changed();
}

bool BonusConsumer::CanEquipBonus(const Quorvell::Data::BonusData& bonus) const {
    // A kind already held needs no further place, so it passes even when all places are taken.
    if (equippedBonuses.count(bonus.id) > 0) {
        return true;
    }
    // The limit comes from the manager, else from the configuration, else it is 0, which lets no
    // new kind in.
    const int max =
        bonusesManager != nullptr
            ? bonusesManager->MaxNumberOfBonuses()
            : (DataManager::HasGameData() ? DataManager::GameData.mission.spaceship.bonusesMax : 0);
    return static_cast<int>(equippedBonuses.size()) < max;
}

void BonusConsumer::UnequipBonus(const Quorvell::Data::BonusData& bonus) {
    if (equippedBonuses.count(bonus.id) > 0) {
        AudioManager::PlaySound("bonus-remove");
        RemoveBonus(bonus);
    }
}

void BonusConsumer::RemoveBonus(const Quorvell::Data::BonusData& bonus) {
    // erase returns how many entries went, so removing a kind that is not held changes no slot and
    // raises no event.
    if (equippedBonuses.erase(bonus.id) == 0) {
        return;
    }
    if (bonusesManager != nullptr) {
        bonusesManager->HideBonus(bonus.id);
        if (BonusUI* slot = bonusesManager->SlotOf(bonus.id)) {
            // The slot goes back to the quantity the caller passed, not to the count that was
            // held.
            slot->SetQuantity(bonus.quantity);
        }
    }
    OnBonusRemoved.Invoke(static_cast<int>(equippedBonuses.size()));
    Changed();
}

// Adds `value`, which may be negative, to the count: 3 with -1 becomes 2. A count that reaches 0
// keeps its entry, so the bonus stays equipped and still takes a place until RemoveBonus erases
// it.
void BonusConsumer::UpdateQuantity(BonusUI* slot, int value) {
    if (slot == nullptr) {
        return;
    }
    int& count = equippedBonuses[slot->Data().id];
    count += value;
    slot->SetQuantity(count);
    Changed();
}

// Judges the slot in selectedBonus, so that must be set before the call.
bool BonusConsumer::CheckQuantity() const {
    if (selectedBonus == nullptr) {
        return false;
    }
    const auto found = equippedBonuses.find(selectedBonus->Data().id);
    return found != equippedBonuses.end() && found->second > 0;
}

bool BonusConsumer::UseInMovementOnly(Const::Bonus kind) {
    return std::find(inMovementOnlyBonuses.begin(), inMovementOnlyBonuses.end(), kind) !=
           inMovementOnlyBonuses.end();
}

// Returns the first cause that applies, or null when the bonus may be used. The order decides what
// the player is told: an empty slot is reported before a ship that is not flying, and a full tank
// comes last.
const char* BonusConsumer::RefusalCause(Const::Bonus kind) const {
    if (!CheckQuantity()) {
        return BonusEvents::CAUSE_EMPTY;
    }
    if (UseInMovementOnly(kind) && (spaceship == nullptr || !spaceship->IsMoving)) {
        return BonusEvents::CAUSE_NOT_FLYING;
    }
    if (equipBonusesPanel != nullptr && equipBonusesPanel->IsShown()) {
        return BonusEvents::CAUSE_PANEL_OPEN;
    }
    if (kind == Const::Bonus::fuel && spaceship != nullptr &&
        spaceship->fuelController != nullptr && spaceship->fuelController->FuelIsAtMax()) {
        return BonusEvents::CAUSE_TANK_FULL;
    }
    return nullptr;
}

void BonusConsumer::ActivateBonus(BonusUI* slot) {
    if (slot == nullptr) {
        return;
    }
    const std::string id = slot->Data().id;
    // Tested before the slot is selected, so a click during a running timed bonus leaves the
    // earlier selection alone.
    if (TimedBonus::BonusEnabled()) {
        BonusEvents::OnBonusRefused.Invoke(id, BonusEvents::CAUSE_TIMED_BONUS);
        return;
    }
    // RefusalCause looks at the count through selectedBonus, so the slot is stored first.
    selectedBonus = slot;
    // An id that ParseBonus does not recognise is handled as fuel.
    const Const::Bonus kind = Const::ParseBonus(id).value_or(Const::Bonus::fuel);
    if (const char* cause = RefusalCause(kind)) {
        BonusEvents::OnBonusRefused.Invoke(id, cause);
        return;
    }
    // Reached only when nothing refused the use, so the count was at least 1 and does not fall
    // below 0.
    UpdateQuantity(slot, -1);
    BonusEvents::OnBonusUsed.Invoke(id);
    switch (kind) {
        case Const::Bonus::fuel:
            if (spaceship != nullptr && spaceship->fuelController != nullptr) {
                AudioManager::PlaySound("fuel");
                spaceship->fuelController->IncreaseByPercentage(fuelIncreasePercentage);
            }
            break;
        case Const::Bonus::cannon:
            if (weaponsController != nullptr) {
                weaponsController->SpawnProjectile(ProjectileType::Cannon);
            }
            break;
        case Const::Bonus::missile:
            if (weaponsController != nullptr) {
                weaponsController->SpawnProjectile(ProjectileType::Missile);
            }
            break;
        case Const::Bonus::invisibility:
            if (invisibilityController != nullptr) {
                AudioManager::PlaySound("invisibility");
                invisibilityController->Enable();
            }
            break;
        case Const::Bonus::turbo:
            AudioManager::PlaySound("turbo");
            if (spaceship != nullptr) {
                // Adds to the present multiplier instead of replacing it: 1.0 with a configured
                // 0.5 gives 1.5.
                spaceship->SpeedMultiplier += turboSpeedMultiplier;
            }
            break;
        case Const::Bonus::barrier:
            if (barrierController != nullptr) {
                AudioManager::PlaySound("barrier");
                barrierController->Enable();
            }
            break;
    }
}

void BonusConsumer::Changed() {
    if (CanLoadUserBonuses()) {
        WriteBackUserBonuses();
        unsaved = true;
    }
}

// Brings the record in line with the counts in two steps: entries no longer held are erased, then
// MergeEquippedBonuses receives the counts together with the remaining entries. `stored` is a
// reference, so the signed-in player's record itself is edited.
void BonusConsumer::WriteBackUserBonuses() {
    std::vector<Quorvell::Data::BonusData>& stored = AuthManager::CurrentUser.bonusesEquipped;
    // Kinds sold on this screen leave the record; kinds the configuration does not know stay.
    stored.erase(std::remove_if(stored.begin(), stored.end(),
                                [this](const Quorvell::Data::BonusData& entry) {
                                    // Both conditions are needed to erase. With nothing equipped,
                                    // a configured fuel entry goes while an unknown id stays; with
                                    // no game data loaded, Settings is null for each entry and
                                    // nothing is erased.
                                    return Settings(entry.id) != nullptr &&
                                           equippedBonuses.count(entry.id) == 0;
                                }),
                 stored.end());
    Spaceship::MergeEquippedBonuses(equippedBonuses, stored);
}
