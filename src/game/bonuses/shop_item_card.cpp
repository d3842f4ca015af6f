/*
 * Uses the card's own labels as the store for price and pack size: the setters write text and the
 * getters parse it back. The text format is therefore part of the contract, and a missing label
 * reads as 0.
 */
#include "game/bonuses/shop_item_card.h"

#include <charconv>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/presentation/translatable.h"

namespace {

// Reads the integer starting at `from` and ignores what follows it. Text that does not start with
// a number there, or a number too large for int, leaves the result at 0.
int ParseInt(const std::string& text, size_t from) {
    int value = 0;
    if (from < text.size()) {
        std::from_chars(text.data() + from, text.data() + text.size(), value);
    }
    return value;
}

}  // namespace

int ShopItemCard::Price() const {
    return textPrice != nullptr ? ParseInt(textPrice->GetText(), 0) : 0;
}

void ShopItemCard::SetPrice(int value) {
    if (textPrice != nullptr) {
        textPrice->SetText(std::to_string(value));
    }
}

int ShopItemCard::Quantity() const {
    if (textQuantity == nullptr) {
        return 0;
    }
    const std::string& text = textQuantity->GetText();
    const size_t x = text.find('x');
    // For "x3" the x is at 0, so parsing starts at 1 and gives 3; text without an x gives 0.
    return x == std::string::npos ? 0 : ParseInt(text, x + 1);
}

void ShopItemCard::SetQuantity(int value) {
    if (textQuantity != nullptr) {
        textQuantity->SetText("x" + std::to_string(value));
    }
}

void ShopItemCard::Initialize(const std::string& name, int price, int quantity,
                              engine::SpritePtr sprite) {
    SetPrice(price);
    SetQuantity(quantity);
    if (imageCard != nullptr) {
        imageCard->SetSprite(std::move(sprite));
    }
    if (translatable != nullptr) {
        translatable->SetLabel(NAME_KEY_PREFIX + name);
    }
}
