#pragma once

namespace engine {

/// Anything whose opacity can be animated (a sprite renderer, an interface graphic, an
/// opacity group). Components implement it next to their Component base; fade tweens find it
/// on an object with GetComponent<IFadeable>().
class IFadeable {
public:
    virtual ~IFadeable() = default;
    /// The current opacity, 0 (invisible) to 1 (opaque).
    virtual float Opacity() const = 0;
    /// Sets the opacity, 0 to 1.
    virtual void SetOpacity(float opacity) = 0;
};

}  // namespace engine
