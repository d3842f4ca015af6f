#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/animator.h"
#include "engine/ui/rect_transform.h"

/// Opens and closes a panel through its animator (a drawer, a folding list), turning an arrow
/// round with it when one is set.
class AnimatorStateToggle : public engine::Component {
public:
    /// Scene setting: an element turned round at each toggle (the arrow), or none.
    engine::Handle<engine::RectTransform> rectTransform;
    /// Scene setting: the animator trigger that opens.
    std::string openState = "Open";
    /// Scene setting: the animator trigger that closes.
    std::string closeState = "Close";
    /// The animator of the object, found at creation.
    engine::Handle<engine::Animator> animator;
    /// True while open.
    bool isOpen = false;

    /// Closes when open, opens when closed.
    void ToggleState();
    void Awake() override;
};
