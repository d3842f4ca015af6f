/*
 * Converts between world units and output pixels for a turned orthographic view, and tests boxes
 * against it. The constructor computes the sine, cosine and scale once, and the conversions and
 * the overlap test reuse them. Sizes are clamped there to positive values, so the later divisions
 * by the scale need no checks.
 */
#include "engine/render/camera_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/mathf.h"

namespace engine {

CameraView::CameraView(Vec2 position, float rotationDegrees, float orthographicSize, int pixelWidth,
                       int pixelHeight)
    : center(position),
      rotation(rotationDegrees),
      cosine(std::cos(rotationDegrees * Mathf::DEG_TO_RAD)),
      sine(std::sin(rotationDegrees * Mathf::DEG_TO_RAD)),
      halfHeight(std::max(orthographicSize, 1e-4f)),
      width(std::max(pixelWidth, 1)),
      height(std::max(pixelHeight, 1)) {
    // The height alone fixes the scale and the width follows from it: 540 x 960 with a half height
    // of 10 gives 48 pixels per unit and a half width of 5.625.
    pixelsPerUnit = static_cast<float>(height) / (2.0f * halfHeight);
    halfWidth = static_cast<float>(width) / (2.0f * pixelsPerUnit);
}

Vec2 CameraView::WorldToScreen(Vec2 world) const {
    Vec2 d = world - center;
    // Turns the offset by minus the camera's angle into the camera's own axes; ScreenToWorld
    // applies the opposite turn.
    float localX = cosine * d.x + sine * d.y;
    float localY = -sine * d.x + cosine * d.y;
    return {static_cast<float>(width) * 0.5f + localX * pixelsPerUnit,
            static_cast<float>(height) * 0.5f - localY * pixelsPerUnit};
}

Vec2 CameraView::ScreenToWorld(Vec2 screen) const {
    float localX = (screen.x - static_cast<float>(width) * 0.5f) / pixelsPerUnit;
    float localY = (static_cast<float>(height) * 0.5f - screen.y) / pixelsPerUnit;
    return {center.x + cosine * localX - sine * localY, center.y + sine * localX + cosine * localY};
}

bool CameraView::Overlaps(const Bounds& bounds) const {
    // Separating axes: the world axes (the box's) and the camera's own axes.
    float c = std::fabs(cosine);
    float s = std::fabs(sine);
    Vec2 d = bounds.center - center;
    // The view's reach along world x mixes both half sizes; at 90 degrees it is the half height.
    if (std::fabs(d.x) > bounds.extents.x + c * halfWidth + s * halfHeight) {
        return false;
    }
    if (std::fabs(d.y) > bounds.extents.y + s * halfWidth + c * halfHeight) {
        return false;
    }
    // Without a turn the camera's axes are the world's, so the two tests above settle it.
    if (sine == 0.0f) {
        return true;
    }
    float alongX = std::fabs(cosine * d.x + sine * d.y);
    if (alongX > halfWidth + c * bounds.extents.x + s * bounds.extents.y) {
        return false;
    }
    float alongY = std::fabs(-sine * d.x + cosine * d.y);
    return alongY <= halfHeight + s * bounds.extents.x + c * bounds.extents.y;
}

}  // namespace engine
