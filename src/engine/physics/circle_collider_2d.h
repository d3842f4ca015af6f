#pragma once

#include <vector>

#include "engine/physics/collider_2d.h"

namespace engine {

/// A circle collider centred on the offset; its radius follows the larger of the object's
/// x and y scales.
class CircleCollider2D : public Collider2D {
public:
    /// A circle of `radius` local units (0.5 unless given).
    explicit CircleCollider2D(float radius = 0.5f) : radius(radius) {}

    /// Radius, local units.
    float Radius() const { return radius; }
    /// Sets the radius, local units (the sign is ignored).
    void SetRadius(float value);

protected:
    /// The shape as one piece (a fan of pieces for a large polygon) placed on the body.
    void AddOutlines(const ShapePlacement& placement,
                     std::vector<ShapeOutline>& out) const override;

private:
    float radius;
};

}  // namespace engine
