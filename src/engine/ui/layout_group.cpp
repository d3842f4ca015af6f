/*
 * Lines up the children of an element in a row or a column with the same code, reaching sizes and
 * flags by axis index, 0 for x and 1 for y. Measure picks the children that take part and gives
 * each a size. PreferredSize adds these up without moving anything, while ApplyLayout shares out
 * the spare room and writes the children's rectangles.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_element_cache.h"

namespace engine {

namespace {

float Part(int alignmentPart) {
    return alignmentPart == 0 ? 0.0f : (alignmentPart == 1 ? 0.5f : 1.0f);
}

float& At(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

LayoutGroup::LayoutGroup(Axis axis) : mainAxis(axis == Axis::Horizontal ? 0 : 1) {
    // The defaults in the class suit a column; a row swaps them, so that in both cases stretching
    // is on for the cross axis only when the group is horizontal, and for width in either case is
    // set explicitly.
    if (axis == Axis::Horizontal) {
        forceExpand[0] = false;
        forceExpand[1] = true;
    }
}

void LayoutGroup::SetChildControl(bool width, bool height) {
    controlSize[0] = width;
    controlSize[1] = height;
}

void LayoutGroup::SetChildForceExpand(bool width, bool height) {
    forceExpand[0] = width;
    forceExpand[1] = height;
}

std::vector<LayoutGroup::Item> LayoutGroup::Measure(Vec2 available) {
    std::vector<Item> items;
    int cross = 1 - mainAxis;
    for (const auto& child : GetGameObject().Children()) {
        if (!LayoutUtility::TakesPart(*child)) {
            continue;
        }
        Vec2 preferred = LayoutUtility::PreferredSize(*child);
        Vec2 size = UiElementCache::Of(*child).PartsOf(*child).rect->Size();
        if (controlSize[mainAxis]) {
            At(size, mainAxis) = At(preferred, mainAxis);
        }
        // Stretching across the axis needs only the available space and is done here. Stretching
        // along it depends on the sum of the sizes, so ApplyLayout does that.
        if (controlSize[cross]) {
            At(size, cross) = forceExpand[cross] ? At(available, cross) : At(preferred, cross);
        }
        items.push_back({child.get(), size});
    }
    return items;
}

Vec2 LayoutGroup::PreferredSize() {
    Vec2 available{0.0f, 0.0f};
    if (auto* rt = GetGameObject().GetComponent<RectTransform>()) {
        Vec2 own = rt->Size();
        available = {own.x - padding.left - padding.right, own.y - padding.top - padding.bottom};
    }
    int cross = 1 - mainAxis;
    Vec2 total{};
    std::vector<Item> items = Measure(available);
    for (Item& item : items) {
        At(total, mainAxis) += At(item.size, mainAxis);
        At(total, cross) = std::max(At(total, cross), At(item.size, cross));
    }
    // With no items the unsigned count minus one would wrap around to a huge number.
    if (items.size() > 1) {
        At(total, mainAxis) += spacing * static_cast<float>(items.size() - 1);
    }
    return {total.x + padding.left + padding.right, total.y + padding.top + padding.bottom};
}

void LayoutGroup::ApplyLayout() {
    auto* own = GetGameObject().GetComponent<RectTransform>();
    if (!own) {
        return;
    }
    Vec2 size = own->Size();
    Vec2 available{size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
    std::vector<Item> items = Measure(available);
    if (items.empty()) {
        return;
    }
    int cross = 1 - mainAxis;
    float used = spacing * static_cast<float>(items.size() - 1);
    for (Item& item : items) {
        used += At(item.size, mainAxis);
    }
    float room = At(available, mainAxis) - used;
    // With 300 available, children of 100 and 60 and a spacing of 10, 170 is used and 130 is left,
    // so each child grows by 65.
    if (controlSize[mainAxis] && forceExpand[mainAxis] && room > 0.0f) {
        float extra = room / static_cast<float>(items.size());
        for (Item& item : items) {
            At(item.size, mainAxis) += extra;
        }
        room = 0.0f;
    }
    // Offsets from the upper-left corner inside the padding, y growing downwards.
    int mainPart = mainAxis == 0 ? HorizontalPart(childAlignment) : VerticalPart(childAlignment);
    int crossPart = mainAxis == 0 ? VerticalPart(childAlignment) : HorizontalPart(childAlignment);
    // When the children do not fit, the row starts at the leading edge and overflows at the far
    // end.
    float along = std::max(room, 0.0f) * Part(mainPart);
    for (Item& item : items) {
        Vec2 offset;
        At(offset, mainAxis) = along;
        At(offset, cross) = (At(available, cross) - At(item.size, cross)) * Part(crossPart);
        float left = padding.left + offset.x;
        float top = padding.top + offset.y;
        RectTransform* rt = UiElementCache::Of(*item.object).PartsOf(*item.object).rect;
        Vec2 pivot = rt->Pivot();
        rt->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        rt->SetSizeDelta(item.size);
        // The position is that of the pivot, with y growing upwards from the upper-left anchor. A
        // 100 by 40 child at left 10, top 20 with a centred pivot goes to (60, -40).
        rt->SetAnchoredPosition(
            {left + item.size.x * pivot.x, -(top + item.size.y * (1.0f - pivot.y))});
        along += At(item.size, mainAxis) + spacing;
    }
}

}  // namespace engine
