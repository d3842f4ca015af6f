#pragma once

#include "engine/core/component.h"

namespace engine {
class Text;
}

/// A price written on a button when the scene is made (the lives an abort costs): the number
/// and its label.
class PriceSlot : public engine::Component {
public:
    /// The price.
    int Price = 1;
    /// Scene setting: the label showing the price.
    engine::Text* textPrice = nullptr;

    /// Sets the price and writes it on the label.
    void SetPrice(int value);
};
