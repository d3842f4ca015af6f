#pragma once

#include "engine/ui/layout_group.h"

namespace engine {

/// A layout group that stacks its children from the top down (lists, menus, scroll contents).
class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(Axis::Vertical) {}
};

}  // namespace engine
