#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/render/sprite.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class Translatable;

/// A good in a shop panel: its name, price, pack size and picture; pressing it buys it.
class ShopItemCard : public engine::Component {
public:
    /// Prefix of the translation key of a card's name.
    static constexpr const char* NAME_KEY_PREFIX = "bonus_";

    /// Scene setting: the name's label.
    Translatable* translatable = nullptr;
    /// Scene setting: the price.
    engine::Text* textPrice = nullptr;
    /// Scene setting: the pack size ("x3").
    engine::Text* textQuantity = nullptr;
    /// Scene setting: the picture.
    engine::Image* imageCard = nullptr;

    /// The price shown.
    int Price() const;
    /// Shows `value` as the price.
    void SetPrice(int value);
    /// The pack size shown.
    int Quantity() const;
    /// Shows `value` as the pack size, "x" and the number.
    void SetQuantity(int value);

    /// Shows the good `name` ("bonus_" + name is its name's key) at `price` in packs of
    /// `quantity`, with its picture.
    virtual void Initialize(const std::string& name, int price, int quantity,
                            engine::SpritePtr sprite);
    /// Buys the good (the card's button).
    virtual void PurchaseItem() = 0;
};
