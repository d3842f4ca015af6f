#pragma once

#include <vector>

#include "engine/core/vec2.h"
#include "engine/physics/collider_2d.h"

namespace engine {

/// A rectangle collider centred on the offset, turned and scaled with its object.
class BoxCollider2D : public Collider2D {
public:
    /// A box of `size` local units (1 × 1 unless given).
    explicit BoxCollider2D(Vec2 size = {1.0f, 1.0f}) : size(size) {}

    /// Width and height, local units.
    Vec2 Size() const { return size; }
    /// Sets width and height, local units (the sign is ignored).
    void SetSize(Vec2 value);

protected:
    /// The shape as one piece (a fan of pieces for a large polygon) placed on the body.
    void AddOutlines(const ShapePlacement& placement,
                     std::vector<ShapeOutline>& out) const override;

private:
    Vec2 size;
};

}  // namespace engine
