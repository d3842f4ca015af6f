#pragma once

#include "engine/core/color.h"

namespace engine {

/// Anything whose colour can be animated (a sprite renderer's tint, an interface graphic's
/// colour). Components implement it next to their Component base; colour tweens find it on
/// an object with GetComponent<IColorable>().
class IColorable {
public:
    virtual ~IColorable() = default;
    /// The current colour, each channel 0..1.
    virtual Color GetColor() const = 0;
    /// Sets the colour, each channel 0..1.
    virtual void SetColor(const Color& color) = 0;
};

}  // namespace engine
