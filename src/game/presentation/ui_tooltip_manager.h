#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"

/// The closing layer of the scene's tooltips: a full-screen image that takes presses while a
/// tooltip is shown; a press on it closes the tooltip.
class UITooltipManager : public engine::Component {
public:
    /// Scene setting: the closing layer.
    engine::Handle<engine::Image> closingPanel;

    /// Hides the scene's first shown tooltip and lets presses through the layer again.
    void CloseActiveTooltip();
    /// Makes the layer take presses (a tooltip was shown).
    void OpenClosingLayer();
};
