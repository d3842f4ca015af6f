#pragma once

#include <string>

#include "engine/render/sprite.h"

/// A good of a shop that is no bonus (level memory): its name, used in its translation key,
/// and its picture.
struct ScriptableShopItem {
    std::string id;           ///< the good's name ("memory")
    engine::SpritePtr image;  ///< its picture
};
