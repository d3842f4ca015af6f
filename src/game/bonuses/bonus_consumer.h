#pragma once

#include <array>
#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/core/const.h"
#include "game/data/bonus_data.h"
#include "game/mission/i_bonus_consumer.h"

class BarrierController;
class BonusesManager;
class BonusUI;
class EquipBonusesPanel;
class InvisibilityController;
class Spaceship;
class WeaponsController;

/// The bonuses the ship carries: the equipped kinds with their units left, equipping and
/// unequipping them (the bar's slots follow), and the use of a unit when a slot is tapped.
/// Without a ship (the shop of the main screen) it only keeps the equipped kinds.
///
/// Every change is written back to the signed-in player at once (when the player's own
/// bonuses are in play), and the player is saved when the scene ends after a change, so no
/// exit from the mission loses a purchase or gives a used unit back.
class BonusConsumer : public engine::Component, public IBonusConsumer {
public:
    /// Raised after a kind was equipped, with the number of equipped kinds.
    engine::Event<int> OnBonusAdded;
    /// Raised after a kind was unequipped, with the number of equipped kinds.
    engine::Event<int> OnBonusRemoved;

    /// Scene setting: the bar.
    BonusesManager* bonusesManager = nullptr;
    /// Scene setting: the equip panel.
    EquipBonusesPanel* equipBonusesPanel = nullptr;
    /// Percent of the tank one fuel unit refills (from the configuration).
    int fuelIncreasePercentage = 30;
    /// Added to the ship's speed multiplier per turbo unit (from the configuration).
    float turboSpeedMultiplier = 0.5f;
    /// Scene setting: false on the main screen, where an editor run never matters.
    bool inMission = true;
    /// The kinds usable only while the ship flies.
    static constexpr std::array<Const::Bonus, 3> inMovementOnlyBonuses = {
        Const::Bonus::barrier, Const::Bonus::invisibility, Const::Bonus::turbo};

    /// Equipped bonus id to units left.
    const std::map<std::string, int>& EquippedBonuses() const override { return equippedBonuses; }
    /// The slot used last, or null.
    BonusUI* SelectedBonus() const { return selectedBonus; }
    /// The equip panel.
    EquipBonusesPanel* GetEquipBonusesPanel() const { return equipBonusesPanel; }

    /// Finds the ship and its bonus parts on the same object.
    void Awake() override;
    /// Shows the player's equipped bonuses.
    void Start() override;
    /// Saves the player when something changed since the last save.
    void OnDestroy() override;

    /// Reads the fuel and turbo amounts from the configuration.
    void InitializeData() override;
    /// Shows the player's equipped bonuses (when they may be loaded) and the blank slots.
    void RenderEquippedBonuses();
    /// True when `bonus` is equipped or a slot is free for it.
    bool CanEquipBonus(const Quorvell::Data::BonusData& bonus) const;
    /// Equips `bonus`, or adds one configured pack to an equipped kind.
    void EquipBonus(const Quorvell::Data::BonusData& bonus);
    /// Unequips `bonus` with the sound of a removal.
    void UnequipBonus(const Quorvell::Data::BonusData& bonus);
    /// Equips `bonus` with its quantity when it is not equipped yet.
    void AddBonus(const Quorvell::Data::BonusData& bonus);
    /// Unequips `bonus` when it is equipped.
    void RemoveBonus(const Quorvell::Data::BonusData& bonus);
    /// The slot `slot` was tapped: uses a unit when the kind can be used now.
    void ActivateBonus(BonusUI* slot);
    /// True for the kinds usable only in flight.
    static bool UseInMovementOnly(Const::Bonus kind);
    /// True when the selected slot's kind is equipped with units left.
    bool CheckQuantity() const;
    /// Adds `value` units to the slot's kind and shows the new count.
    void UpdateQuantity(BonusUI* slot, int value);
    /// True when the player's own bonuses are in play: not an editor run, training completed.
    bool CanLoadUserBonuses() const;
    /// Writes the equipped kinds into the player's record (in memory): positive counts are
    /// set, kinds at 0 or sold are removed, stored ids of no configured kind are kept.
    void WriteBackUserBonuses();

private:
    void Changed();
    const char* RefusalCause(Const::Bonus kind) const;

    std::map<std::string, int> equippedBonuses;
    BonusUI* selectedBonus = nullptr;
    Spaceship* spaceship = nullptr;
    WeaponsController* weaponsController = nullptr;
    InvisibilityController* invisibilityController = nullptr;
    BarrierController* barrierController = nullptr;
    bool unsaved = false;
};
