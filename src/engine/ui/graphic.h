#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/vec2.h"
#include "engine/tween/i_fadeable.h"

namespace engine {

class RectTransform;
class UiPainter;
struct UiNode;

/// Something an interface element shows (an image, a text). It has a colour, may take
/// pointer hits (raycast target), and is tinted by the widget that uses it (pressed,
/// disabled) without losing its own colour. Fade tweens animate the alpha of its own colour.
class Graphic : public Component, public IFadeable {
public:
    /// The graphic's own colour (a tint for pictures and text).
    Color GetColor() const { return color; }
    /// Sets the colour.
    void SetColor(Color value) { color = value; }
    /// The own colour's alpha, 0..1.
    float Opacity() const override { return color.a; }
    /// Sets the own colour's alpha, 0..1.
    void SetOpacity(float opacity) override { color.a = opacity; }
    /// True when the graphic takes pointer hits for its element.
    bool RaycastTarget() const { return raycastTarget; }
    /// Sets whether the graphic takes pointer hits.
    void SetRaycastTarget(bool value) { raycastTarget = value; }
    /// The widget state colour multiplied in (white unless a widget sets it).
    Color StateTint() const { return stateTint; }
    /// Sets the widget state colour (widgets call this).
    void SetStateTint(Color value) { stateTint = value; }
    /// The colour drawn: own colour times state tint, opacity times the groups above.
    Color DrawColor(const UiNode& node) const;
    /// The element's rect transform, or null.
    RectTransform* GetRectTransform() const;

    /// Draws the graphic for its element (the canvas calls this).
    virtual void Draw(UiPainter& painter, const UiNode& node) = 0;
    /// True when a point in the element's own units hits the graphic (its rectangle unless
    /// a graphic knows better).
    virtual bool HitTest(const UiNode& node, Vec2 localPoint) const;

private:
    Color color = Color::White();
    Color stateTint = Color::White();
    bool raycastTarget = true;
};

}  // namespace engine
