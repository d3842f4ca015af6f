#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/render/sprite.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

/// The reward shown on the mission-completed screen: the medals earned and the money.
class RewardsPanel : public engine::Component {
public:
    /// Scene setting: the picture of an earned medal.
    engine::SpritePtr medalsImage;
    /// Scene setting: the medals' colour by count (entry n - 1 for n medals).
    std::vector<engine::Color> medalsColors;
    /// Scene setting: the medal slots, in order.
    std::vector<engine::Image*> medalsContainer;
    /// Scene setting: the text that shows the money earned.
    engine::Text* textMoney = nullptr;

    /// Shows `value` medals in the first slots, all in the colour of that count.
    void ShowMedals(int value);
    /// Shows the money earned as "+value".
    void ShowMoney(int value);
};
