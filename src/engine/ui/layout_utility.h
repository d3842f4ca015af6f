#pragma once

#include "engine/core/vec2.h"

namespace engine {

class GameObject;

/// How big layout wants elements to be.
class LayoutUtility {
public:
    /// The size an element asks its layout group for, canvas units: its layout element's
    /// preferred sizes where set, else what its own layout group or text needs, else its
    /// present size.
    static Vec2 PreferredSize(GameObject& element);
    /// What the element's content needs (its layout group or text), else its present size;
    /// layout elements are not consulted (content size fitters use this).
    static Vec2 ContentSize(GameObject& element);
    /// True when a layout group places and counts the element (active, with a rect
    /// transform, not set to ignore layout).
    static bool TakesPart(GameObject& element);
};

}  // namespace engine
