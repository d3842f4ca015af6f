#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/render/sprite.h"
#include "game/data/bonus_data.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class BonusConsumer;

/// One slot of the bonus bar: the bonus's picture (or the "add" sign of a blank slot), the
/// units left and the button. Tapped with the equip panel hidden, a bonus slot uses a unit and
/// a blank one opens the panel; with the panel shown, a bonus slot is sold back.
class BonusUI : public engine::Component {
public:
    /// Raised by a tap on a slot holding a bonus while the equip panel is hidden.
    engine::Event<BonusUI*> bonusAction;
    /// Scene setting: the bonus's picture.
    engine::Image* iconImage = nullptr;
    /// Scene setting: the "add" sign of a blank slot.
    engine::Image* iconAdd = nullptr;
    /// Scene setting: the units left.
    engine::Text* quantityText = nullptr;
    /// Scene setting: what holds the units left (hidden on a blank slot), or null.
    engine::GameObject* quantityBadge = nullptr;
    /// Scene setting: the slot's button.
    engine::Button* button = nullptr;
    /// The scene's bonus consumer (found at creation when not set).
    BonusConsumer* bonusConsumer = nullptr;

    /// The slot's bonus id and configured pack size.
    const Quorvell::Data::BonusData& Data() const { return bonusData; }
    /// Sets the slot's bonus and shows its quantity.
    void SetData(const Quorvell::Data::BonusData& value);
    /// True when the slot shows a bonus (its picture is enabled), false for a blank slot.
    bool HoldsBonus() const;

    /// Finds the consumer.
    void Awake() override;
    /// The slot's button (wired by the scene): use, open the panel, or sell back.
    void TriggerBonusAction();
    /// Shows `sprite`; without one the picture is hidden and the "add" sign stays.
    void SetImage(engine::SpritePtr sprite);
    /// Shows `value`, or nothing when it is below 0.
    void SetQuantity(int value);
    /// Makes the button unusable when `value` is true.
    void DisableButton(bool value);
    /// Sells the remaining whole packs back and unequips the bonus.
    void RemoveBonus();

private:
    void FindConsumer();

    Quorvell::Data::BonusData bonusData;
};
