#pragma once

#include "engine/render/sprite.h"
#include "game/core/const.h"

/// Pairs a bonus kind with its picture (slots and shop cards show it).
struct ScriptableBonus {
    Const::Bonus id = Const::Bonus::fuel;  ///< the kind
    engine::SpritePtr image;               ///< its picture (null when nothing is drawn)
};
