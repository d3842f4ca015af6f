#pragma once

namespace engine {
class GameObject;
class SpriteCache;
}  // namespace engine

class BonusConsumer;
class BonusesManager;
class EquipBonusesPanel;

/// The bonus shop panel (the equip panel of the mission and the shop of the main screen) and
/// how it is wired to the bar and the consumer.
class BonusShop {
public:
    /// Builds the panel (hidden) over the whole of `canvas`.
    static EquipBonusesPanel* Build(engine::GameObject* canvas, engine::SpriteCache* sprites);
    /// Connects `consumer`, the bar `bar` and the panel `panel` to each other.
    static void Wire(BonusConsumer* consumer, BonusesManager* bar, EquipBonusesPanel* panel);
};
