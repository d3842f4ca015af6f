#pragma once

#include <string>

#include "game/scenes/templates/template_registry.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine
class TimerController;

/// The level objects that watch, block and switch on the field (gates, sentinels,
/// switches, cargo), their pool kinds, and what their templates share.
class ObjectKinds {
public:
    /// Sorting order of level objects' bodies.
    static constexpr int ORDER = 2;
    /// Sorting order of what lies under them (view cones, beams).
    static constexpr int UNDER_ORDER = 1;
    /// Sorting order of timer bars.
    static constexpr int BAR_ORDER = 5;

    /// Adds the gate, sentinel, switch and cargo kinds to `registry`.
    static void Register(TemplateRegistry& registry);

    /// A sprite of `content/sprites/<file>` on `object` at sorting order `order`.
    static engine::SpriteRenderer* AddSprite(engine::GameObject& object,
                                             const TemplateContext& context,
                                             const std::string& file, int order);
    /// A hidden filling bar `height` units above `owner`, driven by a timer on `owner`.
    static TimerController* AddTimerBar(engine::GameObject& owner, const TemplateContext& context,
                                        float height);
};
