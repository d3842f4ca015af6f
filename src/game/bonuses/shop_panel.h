#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class ShopItemCard;

/// A panel that sells goods for the player's money: it shows the money and one card per good.
/// The bonus panel and the memory panel are built on it.
class ShopPanel : public engine::Component {
public:
    /// Makes one card inside `parent`; the scene's card template.
    using CardFactory = std::function<ShopItemCard*(engine::GameObject& parent)>;

    /// Raised by a subclass when its panel closes.
    engine::Event<> OnCloseShopPanel;
    /// Scene setting: shows the player's money.
    engine::Text* textUserMoney = nullptr;
    /// Scene setting: the card copied for each good.
    CardFactory itemCardTemplate;
    /// Scene setting: the parent of the cards.
    engine::GameObject* cardsWrapper = nullptr;

    /// The money shown.
    int UserMoney() const;
    /// Shows `value` as the money.
    void SetUserMoney(int value);
    /// Shows the signed-in player's money.
    void UpdateUserMoney();

    /// Each showing starts with the current money.
    void OnEnable() override;

    /// True while the panel shows.
    bool IsShown() const;
    /// Shows the panel.
    void Show();
    /// Hides the panel.
    void Hide();
};
