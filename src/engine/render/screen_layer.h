#pragma once

namespace engine {

class RenderBackend;

/// Something drawn over the world in screen space after the cameras (a UI canvas, a loading
/// screen). Layers draw in rising sort order.
class ScreenLayer {
public:
    virtual ~ScreenLayer() = default;
    /// Order among the screen layers; higher draws later (on top).
    virtual int ScreenSortOrder() const = 0;
    /// Draws the layer on the output.
    virtual void DrawScreen(RenderBackend& backend) = 0;
};

}  // namespace engine
