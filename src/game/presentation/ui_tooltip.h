#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

class UITooltipManager;

/// A tooltip: shown by showing its object; while shown, a press anywhere on the scene's
/// closing layer closes it.
class UITooltip : public engine::Component {
public:
    /// Scene setting: the closing layer's manager; looked up in the scene when not set.
    engine::Handle<UITooltipManager> tooltipManager;

    void OnEnable() override;
};
