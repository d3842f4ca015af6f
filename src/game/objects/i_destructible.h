#pragma once

namespace engine {
class Object;
}

/// Something a gate's beam or a projectile can strike.
class IDestructible {
public:
    virtual ~IDestructible() = default;
    /// Struck by `obj`: the gate's scene object or the projectile component.
    virtual void GotHitBy(engine::Object* obj) = 0;
};
