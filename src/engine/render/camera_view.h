#pragma once

#include "engine/core/vec2.h"
#include "engine/render/bounds.h"

namespace engine {

/// What an orthographic camera sees on an output of a given size, frozen for one frame of
/// drawing: the conversions between world units and output pixels (origin top left, y down).
class CameraView {
public:
    /// A view of 10 units above and below the origin on a 1 x 1 output.
    CameraView() = default;
    /// A view centred on `position` (world units), turned `rotationDegrees` counter-clockwise,
    /// showing `orthographicSize` world units above and below the centre on an output of
    /// `pixelWidth` x `pixelHeight` pixels.
    CameraView(Vec2 position, float rotationDegrees, float orthographicSize, int pixelWidth,
               int pixelHeight);

    /// A world point on the output, pixels from the top left.
    Vec2 WorldToScreen(Vec2 world) const;
    /// An output pixel position (top left origin) in the world.
    Vec2 ScreenToWorld(Vec2 screen) const;
    /// Output pixels per world unit.
    float PixelsPerUnit() const { return pixelsPerUnit; }
    /// Half the visible width, world units.
    float HalfWidth() const { return halfWidth; }
    /// Half the visible height (the orthographic size), world units.
    float HalfHeight() const { return halfHeight; }
    /// Output width in pixels.
    int PixelWidth() const { return width; }
    /// Output height in pixels.
    int PixelHeight() const { return height; }
    /// The clockwise on-screen turn, degrees, of something turned `worldDegrees`
    /// counter-clockwise in the world.
    float ScreenRotation(float worldDegrees) const { return rotation - worldDegrees; }
    /// True when the box overlaps the visible area (touching counts).
    bool Overlaps(const Bounds& bounds) const;

private:
    Vec2 center;
    float rotation = 0.0f;
    float cosine = 1.0f;
    float sine = 0.0f;
    float halfHeight = 10.0f;
    float halfWidth = 10.0f;
    float pixelsPerUnit = 1.0f;
    int width = 1;
    int height = 1;
};

}  // namespace engine
