#pragma once

#include "game/scenes/templates/template_registry.h"

namespace engine {
class GameObject;
}

/// The sentinel ("sentinel"): a turret that looks down its view cone (the "View" layer),
/// sweeps when its record gives angles, flashes when struck, and shows a bar while off.
class SentinelTemplate {
public:
    /// Radius of the turret's collider, world units.
    static constexpr float BODY_RADIUS = 0.45f;
    /// Reach of the view cone from the turret's centre, world units.
    static constexpr float VIEW_REACH = 3.6f;
    /// Half the width of the cone at its far end, world units.
    static constexpr float VIEW_HALF_WIDTH = 1.2f;

    /// Builds one sentinel on `root`.
    static void Build(engine::GameObject& root, const TemplateContext& context);
};
