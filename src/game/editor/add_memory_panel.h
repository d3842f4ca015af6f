#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class MemoryController;

/// The memory shop of the editor: one card selling one memory unit for the configured price,
/// paid with the player's money, up to the configured ceiling.
class AddMemoryPanel : public engine::Component {
public:
    /// Id of the memory item.
    static constexpr const char* ITEM_ID = "memory";

    /// Scene setting: the notice that the ceiling is reached.
    engine::Handle<engine::GameObject> popupMemoryMax;
    /// Scene setting: the notice that the money is not enough, or empty.
    engine::Handle<engine::GameObject> popupNoMoney;
    /// Scene setting: the card's price label.
    engine::Handle<engine::Text> priceText;
    /// Scene setting: the player's money label.
    engine::Handle<engine::Text> moneyText;
    /// Scene setting: the card's buy button.
    engine::Handle<engine::Button> buyButton;
    /// Scene setting: the memory bar the units go to.
    engine::Handle<MemoryController> memoryController;

    /// Shows the card's price and the money; wires the buy button.
    void Start() override;
    /// The card's price (EditorData.memoryPrice).
    static int Price();
    /// Buys one unit: refused at the ceiling (notice shown) or without the money.
    bool Buy();
    /// Shows the ceiling notice.
    void EnablePopupMemoryMax();
    /// Shows the player's money.
    void RefreshMoney();
};
