#pragma once

#include "engine/core/component.h"
#include "engine/core/vec2.h"
#include "engine/render/screen_layer.h"
#include "engine/ui/affine2d.h"
#include "engine/ui/rect.h"

namespace engine {

class GameObject;
class RenderBackend;
class RenderSystem;

/// The root of an interface: a screen-space drawing surface laid out for a portrait phone at
/// a reference resolution (1080 x 1920) and scaled to the output so that it always fits:
/// scale = min(output width / 1080, output height / 1920), and the canvas is output / scale
/// units large. Canvas units have their origin at the lower left, y up. While enabled, a
/// canvas with no canvas above it is a screen layer of the render system and takes pointer
/// input through the event system; elements draw in hierarchy order (later on top).
class Canvas : public Component, public ScreenLayer {
public:
    static constexpr float REFERENCE_WIDTH = 1080.0f;   ///< reference width, canvas units
    static constexpr float REFERENCE_HEIGHT = 1920.0f;  ///< reference height, canvas units

    /// The layout size the interface is designed for, canvas units.
    Vec2 ReferenceResolution() const { return referenceResolution; }
    /// Sets the reference size (both sides above 0).
    void SetReferenceResolution(Vec2 size);
    /// Order among canvases and other screen layers; higher draws on top and is hit first.
    int SortingOrder() const { return sortingOrder; }
    /// Sets the sorting order.
    void SetSortingOrder(int value) { sortingOrder = value; }
    int ScreenSortOrder() const override { return sortingOrder; }

    /// Output pixels per canvas unit.
    float ScaleFactor() const;
    /// The canvas's size in canvas units (the output divided by the scale factor).
    Vec2 Size() const;
    /// The output size in pixels: the render system's, else the last one drawn on, else the
    /// reference resolution.
    Vec2 OutputSize() const;
    /// Sets the output size used until something is drawn (tests without a render system).
    void SetOutputSize(int widthPixels, int heightPixels);
    /// The canvas's own rectangle: (0, 0) to Size(), canvas units.
    Rect CanvasRect() const;
    /// Map from canvas units to output pixels (origin top left, y down).
    Affine2D CanvasToPixels() const;
    /// A point in output pixels in canvas units.
    Vec2 ScreenToCanvas(Vec2 pixels) const;
    /// A point in canvas units in output pixels.
    Vec2 CanvasToScreen(Vec2 units) const;
    /// True when no canvas is above this one (nested canvases draw with their root).
    bool IsRootCanvas() const;

    /// Runs the layout components (layout groups, size fitters) of the whole canvas.
    void UpdateLayout();
    /// Runs the layout components of one element and everything below it, innermost first.
    static void LayoutSubtree(GameObject& root);
    /// The topmost element under a point in output pixels that takes pointer hits, or null.
    GameObject* Raycast(Vec2 pixels);
    /// Draws the canvas (the render system calls this after the cameras).
    void DrawScreen(RenderBackend& backend) override;
    /// Lays the canvas out for the output without drawing it (a frame nobody sees).
    void UpdateScreen(RenderBackend& backend) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    Vec2 referenceResolution{REFERENCE_WIDTH, REFERENCE_HEIGHT};
    int sortingOrder = 0;
    int outputWidth = 0;
    int outputHeight = 0;
    bool registered = false;
    // The world's render system once found: systems are never taken out of a running world.
    mutable RenderSystem* renderSystem = nullptr;
};

}  // namespace engine
