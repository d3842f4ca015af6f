#pragma once

#include <string>

#include "engine/render/sprite.h"

namespace engine {

/// One choice of a drop-down list.
struct DropdownOption {
    std::string text;  ///< the label shown (UTF-8)
    SpritePtr image;   ///< an optional picture, or null
};

}  // namespace engine
