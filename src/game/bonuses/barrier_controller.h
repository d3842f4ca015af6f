#pragma once

#include "engine/core/routine.h"
#include "game/bonuses/timed_bonus.h"

namespace engine {
class GameObject;
}

/// The barrier: the ship cannot be destroyed by obstacles while it runs, shown by a pooled
/// shield around the ship. It ends after its duration, or shortly after its first collision.
class BarrierController : public TimedBonus {
public:
    /// Seconds between the barrier's first collision and its end.
    static constexpr float COLLISION_END_DELAY = 0.1f;

    /// Scene setting: the pool index of the shield's picture (-1: none).
    int barrierPoolIndex = -1;

    BarrierController() { ID = "barrier"; }

    /// Reads the duration and scales the ship by the configured factor.
    void InitializeData() override;
    /// Starts the barrier unless the ship is already invincible.
    void Enable() override;
    /// Ends the barrier and hides the shield.
    void Disable() override;
    /// A collision while the barrier runs ends it shortly after.
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    /// The shield while it shows, or null.
    engine::GameObject* Barrier() const { return barrier; }

private:
    engine::Routine StartBarrier();

    engine::GameObject* barrier = nullptr;
};
