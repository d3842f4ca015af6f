#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Animator;
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine

class AddMemoryPanel;

/// The level's memory bar: how many units the placed objects take of the budget ("used/budget"),
/// coloured when full; the add button draws attention when the budget is used up and more can
/// be bought.
class MemoryController : public engine::Component {
public:
    /// Name of the add button's animator flag.
    static constexpr const char* PUNCH = "punch";

    /// Scene setting: the bar; its value is the memory used, its maximum the budget.
    engine::Handle<engine::Slider> slider;
    /// Scene setting: shows "used/budget".
    engine::Handle<engine::Text> textMemory;
    /// Scene setting: opens the memory shop, or empty.
    engine::Handle<engine::Button> buttonAddMemory;
    /// Scene setting: the bar's colour when the budget is used up.
    engine::Color maxMemoryColor{1.0f, 0.32f, 0.32f, 1.0f};
    /// Scene setting: the memory shop.
    engine::Handle<AddMemoryPanel> addMemoryPanel;
    /// Scene setting: the bar's fill.
    engine::Handle<engine::Image> sliderFillImage;
    /// The bar's own colour.
    engine::Color normalColor = engine::Color::White();

    int StartingMaxMemory() const { return startingMaxMemory; }
    void SetStartingMaxMemory(int value) { startingMaxMemory = value; }
    /// Units bought for this level.
    int AdditionalMemory() const { return additionalMemory; }
    /// Adds `value` bought units (the budget rises with them).
    void AddAdditionalMemory(int value);
    /// The budget.
    int Max() const;
    /// Sets the budget.
    void SetMax(int value);
    /// The memory used.
    int Value() const;
    /// Sets the memory used.
    void SetValue(int value);

    /// Sets the budget from the edited level or the player's allowance; `registeredMemory` is
    /// what the placed objects take (EditorManager::objectsCount).
    void Initialize(int registeredMemory);
    /// After a paid purchase: the shop's money display and the budget follow.
    void AddMemory(int value);
    /// Shows "used/budget".
    void SetText();
    /// Text, full colour and the add button's punch.
    void CheckSliderValue();
    /// True while the add button draws attention.
    bool Punching() const { return punching; }

private:
    int additionalMemory = 0;
    int startingMaxMemory = 0;
    int max = 0;
    int value = 0;
    bool punching = false;
    bool colorTaken = false;
};
