#pragma once

#include "engine/core/component.h"

namespace engine {

/// Tells the layout group above how big this element wants to be, or to leave it alone.
class LayoutElement : public Component {
public:
    /// Preferred width, canvas units; below 0: none (the element's own width counts).
    float PreferredWidth() const { return preferredWidth; }
    /// Sets the preferred width.
    void SetPreferredWidth(float units) { preferredWidth = units; }
    /// Preferred height, canvas units; below 0: none.
    float PreferredHeight() const { return preferredHeight; }
    /// Sets the preferred height.
    void SetPreferredHeight(float units) { preferredHeight = units; }
    /// True when layout groups neither place nor count the element.
    bool IgnoreLayout() const { return ignoreLayout; }
    /// Sets whether layout groups skip the element.
    void SetIgnoreLayout(bool value) { ignoreLayout = value; }

private:
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    bool ignoreLayout = false;
};

}  // namespace engine
