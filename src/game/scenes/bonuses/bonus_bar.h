#pragma once

#include <vector>

#include "game/bonuses/scriptable_bonus.h"

namespace engine {
class GameObject;
class SpriteCache;
}  // namespace engine

class BonusesManager;

/// The bonus bar: a row of round slots, each with the bonus's picture (or an "add" sign),
/// the units left and a button.
class BonusBar {
public:
    /// Side of a slot, canvas units.
    static constexpr float SLOT_SIZE = 170.0f;

    /// The bonuses' pictures from `content/sprites/bonus-<id>.svg` (none when `sprites` is
    /// null).
    static std::vector<ScriptableBonus> Pictures(engine::SpriteCache* sprites);
    /// Builds the bar ("Bonus Bar") inside `parent`, anchored at `anchor` of it.
    static BonusesManager* Build(engine::GameObject* parent, engine::SpriteCache* sprites);
};
