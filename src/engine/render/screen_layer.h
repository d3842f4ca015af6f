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
    /// Keeps the layer up to date for a frame in which nothing is drawn (the output keeps no
    /// pictures): what DrawScreen works out besides drawing, such as layout. Nothing by default.
    virtual void UpdateScreen(RenderBackend& backend) { (void)backend; }
};

}  // namespace engine
