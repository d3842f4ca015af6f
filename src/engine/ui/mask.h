#pragma once

#include "engine/core/component.h"

namespace engine {

/// Clips the element's children to its rectangle (its bounding box on screen when turned):
/// nothing below it draws or takes pointer hits outside it.
class Mask : public Component {
public:
    /// True when the element's own graphic is drawn (false: it only clips).
    bool ShowMaskGraphic() const { return showMaskGraphic; }
    /// Shows or hides the element's own graphic.
    void SetShowMaskGraphic(bool value) { showMaskGraphic = value; }

private:
    bool showMaskGraphic = true;
};

}  // namespace engine
