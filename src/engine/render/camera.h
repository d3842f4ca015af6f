#pragma once

#include <cstdint>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/vec2.h"
#include "engine/core/vec3.h"
#include "engine/render/bounds.h"
#include "engine/render/camera_view.h"

namespace engine {

class RenderRegistry;

/// An orthographic camera looking down on the plane from its object's position, turned with
/// the object's z rotation. Screen positions are output pixels from the top left, y down (the
/// space of pointer events); the output's aspect decides the visible width, unless a minimum
/// half width makes a narrow output see further up and down.
class Camera : public Component {
public:
    /// Half the visible height, world units (10 unless set).
    float OrthographicSize() const { return orthographicSize; }
    /// Sets the half height in world units (values below 0.0001 count as 0.0001).
    void SetOrthographicSize(float worldUnits);
    /// Half the width, world units, that stays in view on any output (0 unless set): on an
    /// output narrower than that at the orthographic size, the view grows taller instead.
    float MinimumHalfWidth() const { return minimumHalfWidth; }
    /// Sets the half width kept in view (0 lets the output's aspect decide the width alone).
    void SetMinimumHalfWidth(float worldUnits);
    /// The half height the view has on an output of the given size, world units: the
    /// orthographic size, or more where the minimum half width asks for it.
    float HalfHeightFor(int pixelWidth, int pixelHeight) const;
    /// The colour the camera clears its view with.
    Color BackgroundColor() const { return background; }
    /// Sets the clear colour.
    void SetBackgroundColor(Color color) { background = color; }
    /// True when the camera fills the output with its background before drawing (default).
    bool ClearsBackground() const { return clears; }
    /// Turns the clearing on or off (off: it draws over the cameras before it).
    void SetClearsBackground(bool value) { clears = value; }
    /// Drawing order among cameras; lower draws first.
    float Depth() const { return depth; }
    /// Sets the drawing order among cameras.
    void SetDepth(float value) { depth = value; }
    /// Bit n set: the camera draws renderers on layer n (all layers by default).
    uint32_t CullingMask() const { return cullingMask; }
    /// Sets the layers the camera draws.
    void SetCullingMask(uint32_t mask) { cullingMask = mask; }
    /// True when the camera draws renderers on `layer` (0..31).
    bool SeesLayer(int layer) const;

    /// Output width in pixels (the render system's output, else the fallback size).
    int PixelWidth() const;
    /// Output height in pixels.
    int PixelHeight() const;
    /// Width over height of the output.
    float Aspect() const;
    /// The output size used when the world has no render system (540 x 960 unless set).
    void SetFallbackPixelSize(int width, int height);

    /// The current view on the current output.
    CameraView View() const;
    /// The view on an output of the given size in pixels.
    CameraView ViewFor(int pixelWidth, int pixelHeight) const;
    /// An output pixel position (top left origin, y down) in the world, at depth 0.
    Vec3 ScreenToWorldPoint(Vec2 screenPixels) const;
    /// A world point in output pixels (top left origin, y down).
    Vec2 WorldToScreenPoint(Vec3 world) const;
    /// A viewport position ((0, 0) bottom left, (1, 1) top right of the view) in the world,
    /// at depth 0.
    Vec3 ViewportToWorldPoint(Vec2 viewport) const;
    /// True when a world box (a renderer's bounds) overlaps what the camera sees.
    bool IsVisible(const Bounds& bounds) const;

    /// The first live camera (created first) of the active scene, else of the scene kept
    /// across loads; null when there is none.
    static Camera* Main();

    /// Lists the camera for drawing.
    void OnEnable() override;
    /// Takes the camera off the drawing list.
    void OnDisable() override;
    /// Leaves the drawing list if still on it.
    ~Camera() override;
    /// The registry this camera is listed in (driven by the engine).
    RenderRegistry*& RegistrySlot() { return registry; }

private:
    float orthographicSize = 10.0f;
    float minimumHalfWidth = 0.0f;
    Color background{0.19f, 0.30f, 0.47f, 1.0f};
    bool clears = true;
    float depth = 0.0f;
    uint32_t cullingMask = 0xffffffffu;
    int fallbackWidth = 540;
    int fallbackHeight = 960;
    RenderRegistry* registry = nullptr;
};

}  // namespace engine
