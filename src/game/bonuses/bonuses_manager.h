#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/bonuses/scriptable_bonus.h"

namespace engine {
class GameObject;
}

class BonusUI;

/// Builds the bonus bar: one hidden slot per configured bonus, in configuration order, then
/// `bonusesMax` hidden blank slots. Equipping shows a bonus's slot and hides a blank one.
class BonusesManager : public engine::Component {
public:
    /// Makes one slot inside `parent` (a slot template copy); returns its BonusUI.
    using SlotFactory = std::function<BonusUI*(engine::GameObject& parent, int index)>;

    /// Scene setting: the container of the slots.
    engine::GameObject* bonusWrapper = nullptr;
    /// Scene setting: makes a slot.
    SlotFactory slotTemplate;
    /// Scene setting: the bonuses' pictures.
    std::vector<ScriptableBonus> bonusData;

    /// One slot per configured bonus.
    const std::vector<BonusUI*>& AvailableBonuses() const { return availableBonuses; }
    /// The blank slots.
    const std::vector<BonusUI*>& EmptySlots() const { return emptySlots; }
    /// The number of kinds the ship can carry.
    int MaxNumberOfBonuses() const { return maxNumberOfBonuses; }
    /// The slot of the bonus `id`, or null.
    BonusUI* SlotOf(const std::string& id) const;

    /// Builds the slots.
    void Awake() override;
    /// Shows the slot of `id`, subscribes `action` to it and hides one blank slot.
    void ShowBonus(const std::string& id, const std::function<void(BonusUI*)>& action);
    /// Hides the slot of `id`, clears its action and shows one blank slot.
    void HideBonus(const std::string& id);
    /// Shows (`value` true) or hides one blank slot.
    void ShowEmptySlot(bool value);

private:
    std::vector<BonusUI*> availableBonuses;
    std::vector<BonusUI*> emptySlots;
    int maxNumberOfBonuses = 0;
};
