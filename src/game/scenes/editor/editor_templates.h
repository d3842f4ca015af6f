#pragma once

#include "engine/core/template.h"

namespace engine {
class SpriteCache;
}

/// The object templates of the editor scene: the editor object (palette entry and placed
/// copy: icon, direction arrow, view cone, outline, degree indicator, name and the remove,
/// rotate and edit buttons), the gate's laser line, and the two kinds of path point.
class EditorTemplates {
public:
    /// Size of an editor object's element, canvas units.
    static constexpr float OBJECT_SIZE = 150.0f;
    /// Size of a path point, canvas units.
    static constexpr float POINT_SIZE = 72.0f;
    /// Width of the laser line, world units.
    static constexpr float LASER_WIDTH = 0.12f;

    /// Makes the templates; `sprites` may be null (nothing is drawn).
    explicit EditorTemplates(engine::SpriteCache* sprites);

    const engine::Template& EditorObject() const { return editorObject; }
    const engine::Template& Laser() const { return laser; }
    const engine::Template& PathPoint() const { return pathPoint; }
    const engine::Template& PathPointOrigin() const { return pathPointOrigin; }

private:
    engine::Template editorObject;
    engine::Template laser;
    engine::Template pathPoint;
    engine::Template pathPointOrigin;
};
