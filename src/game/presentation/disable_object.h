#pragma once

#include "engine/core/component.h"
#include "engine/core/routine.h"

/// Each time its object is shown, after a delay: destroys the object, removes this component,
/// or hides the object again (a message that shows for a moment).
class DisableObject : public engine::Component {
public:
    /// What happens after the delay.
    enum class Behaviour { DoNothing = 0, Destroy = 1, Disable = 2, RemoveComponent = 3 };

    /// Scene setting: what happens.
    Behaviour behaviour = Behaviour::DoNothing;
    /// Scene setting: seconds (game time) before it happens; 0: at once.
    float delay = 0.0f;

    void OnEnable() override;

private:
    engine::Routine StartDisabling();
};
