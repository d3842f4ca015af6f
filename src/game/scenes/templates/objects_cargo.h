#pragma once

#include "game/scenes/templates/template_registry.h"

namespace engine {
class GameObject;
}

/// Cargo ("cargo"): a crate that drifts by its movement record, bounces off obstacles and
/// pushes off again along its own x axis, its engine flame behind it.
class CargoTemplate {
public:
    /// Side of the crate's collider, world units.
    static constexpr float SIDE = 0.9f;
    /// Mass of a crate: its push-off of 1 gives it 2 units a second.
    static constexpr float MASS = 0.5f;
    /// Share of its speed a crate keeps when it bounces.
    static constexpr float BOUNCINESS = 0.8f;

    /// Builds one crate on `root`.
    static void Build(engine::GameObject& root, const TemplateContext& context);
};
