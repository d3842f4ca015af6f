#pragma once

#include <vector>

#include "game/bonuses/scriptable_bonus.h"
#include "game/bonuses/shop_panel.h"
#include "game/core/const.h"

class BonusConsumer;

/// The bonus shop: one card per configured bonus (only the kinds of `limitShownBonuses` when
/// it lists any), bought and equipped in one step; a notice when every slot is taken.
class EquipBonusesPanel : public ShopPanel {
public:
    /// Seconds the notice that every slot is taken stays.
    static constexpr float POPUP_TIME = 2.0f;

    /// Scene setting: the notice that every slot is taken.
    engine::GameObject* popupBonusesMax = nullptr;
    /// Scene setting: the close button.
    engine::GameObject* closeButton = nullptr;
    /// Scene setting: the bonus consumer the cards equip.
    BonusConsumer* bonusConsumer = nullptr;
    /// Scene setting: the bonuses' pictures.
    std::vector<ScriptableBonus> bonusData;
    /// The kinds that get a card; empty: every kind (the training fills it).
    std::vector<Const::Bonus> limitShownBonuses;

    /// Makes the cards.
    void Start() override;
    /// Shows or hides the close button.
    void EnableCloseButton(bool value);
    /// The close action: raises OnCloseShopPanel, then hides the panel.
    void CheckForEquippedBonuses();
    /// Shows the notice that every slot is taken, for a while.
    void EnablePopupBonusesMax();
};
