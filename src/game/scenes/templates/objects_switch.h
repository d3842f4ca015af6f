#pragma once

#include "game/scenes/templates/template_registry.h"

namespace engine {
class GameObject;
}

/// The switch ("switch"): a pad the ship or cargo touches; it lights up while enabled and
/// shows a bar while a timed switch runs.
class SwitchTemplate {
public:
    /// Radius of the pad's trigger, world units.
    static constexpr float PAD_RADIUS = 0.45f;

    /// Builds one switch on `root`.
    static void Build(engine::GameObject& root, const TemplateContext& context);
};
