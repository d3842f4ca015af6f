#pragma once

#include "engine/core/component.h"
#include "engine/tween/i_fadeable.h"

namespace engine {

/// An opacity group: its alpha multiplies every graphic below it, and it can make the widgets
/// below unusable or let the pointer pass through them. Fade tweens animate its alpha.
class CanvasGroup : public Component, public IFadeable {
public:
    /// Opacity multiplied into everything below, 0..1.
    float Alpha() const { return alpha; }
    /// Sets the opacity (clamped to 0..1).
    void SetAlpha(float value);
    /// The group's alpha, 0..1.
    float Opacity() const override { return alpha; }
    /// Sets the group's alpha (clamped to 0..1).
    void SetOpacity(float opacity) override { SetAlpha(opacity); }
    /// True when the widgets below can be used.
    bool Interactable() const { return interactable; }
    /// Makes the widgets below usable or not.
    void SetInteractable(bool value) { interactable = value; }
    /// True when the elements below take pointer hits; false lets the pointer through.
    bool BlocksRaycasts() const { return blocksRaycasts; }
    /// Sets whether the elements below take pointer hits.
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }

private:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine
