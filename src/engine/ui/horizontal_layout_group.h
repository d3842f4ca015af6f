#pragma once

#include "engine/ui/layout_group.h"

namespace engine {

/// A layout group that lines its children up from left to right (slot bars, button rows).
class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(Axis::Horizontal) {}
};

}  // namespace engine
