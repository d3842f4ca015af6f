#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/vec2.h"
#include "engine/text/text_alignment.h"
#include "engine/ui/rect_offset.h"

namespace engine {

class GameObject;

/// Places the active children of its element one after another along an axis, inside a
/// padding, with spacing between them; inactive children and those that ignore layout are
/// skipped. It can set the children's sizes to what they prefer (child control) and stretch
/// them to fill (force expand). Children are anchored to the element's upper-left corner.
class LayoutGroup : public Component {
public:
    /// The axis children follow each other along.
    enum class Axis { Horizontal, Vertical };

    /// Space kept inside the element's edges, canvas units.
    RectOffset Padding() const { return padding; }
    /// Sets the padding.
    void SetPadding(RectOffset value) { padding = value; }
    /// Space between neighbours, canvas units.
    float Spacing() const { return spacing; }
    /// Sets the spacing.
    void SetSpacing(float units) { spacing = units; }
    /// Where the row of children sits when it does not fill the element.
    TextAlignment ChildAlignment() const { return childAlignment; }
    /// Sets where the children sit.
    void SetChildAlignment(TextAlignment value) { childAlignment = value; }
    /// True when the group sets the children's widths.
    bool ChildControlWidth() const { return controlSize[0]; }
    /// True when the group sets the children's heights.
    bool ChildControlHeight() const { return controlSize[1]; }
    /// Sets whether the group sets the children's widths and heights.
    void SetChildControl(bool width, bool height);
    /// True when controlled widths stretch to fill the element.
    bool ChildForceExpandWidth() const { return forceExpand[0]; }
    /// True when controlled heights stretch to fill the element.
    bool ChildForceExpandHeight() const { return forceExpand[1]; }
    /// Sets whether controlled sizes stretch to fill.
    void SetChildForceExpand(bool width, bool height);

    /// The size the children need with padding and spacing, canvas units.
    Vec2 PreferredSize();
    /// Places the children (the canvas runs this before drawing and hit-testing).
    void ApplyLayout();

protected:
    explicit LayoutGroup(Axis axis);

private:
    struct Item {
        GameObject* object;
        Vec2 size;
    };
    std::vector<Item> Measure(Vec2 available);

    int mainAxis;
    RectOffset padding;
    float spacing = 0.0f;
    TextAlignment childAlignment = TextAlignment::UpperLeft;
    bool controlSize[2] = {true, true};
    bool forceExpand[2] = {true, false};
};

}  // namespace engine
