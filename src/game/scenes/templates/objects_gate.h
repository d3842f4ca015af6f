#pragma once

#include "game/scenes/templates/template_registry.h"

namespace engine {
class GameObject;
}

/// The gate ("gate"): two generators, each a moving obstacle, and the beam between them,
/// which goes dark in the "Off" state.
class GateTemplate {
public:
    /// Half the distance between the generators as the template places them, world units.
    static constexpr float HALF_SPAN = 2.0f;
    /// Radius of a generator's collider, world units.
    static constexpr float GENERATOR_RADIUS = 0.35f;
    /// Width of the beam, world units.
    static constexpr float BEAM_WIDTH = 0.14f;

    /// Builds one gate on `root`.
    static void Build(engine::GameObject& root, const TemplateContext& context);
};
