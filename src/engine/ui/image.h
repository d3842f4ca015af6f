#pragma once

#include <utility>

#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect.h"
#include "engine/ui/slice_border.h"

namespace engine {

/// A picture or a flat shape filling its element. Without a sprite it draws its colour as a
/// rectangle, rounded when it has a corner radius and hollow when it has an outline width;
/// with one it draws the sprite whole, in nine slices, or partly filled (a bar or a dial).
class Image : public Graphic {
public:
    /// How the picture fills the element.
    enum class Type { Simple, Sliced, Filled };
    /// How a filled image grows with its fill amount.
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    /// Where filling starts: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial
    /// 0 bottom, 1 right, 2 top, 3 left.
    using FillOrigin = int;

    /// The sprite shown, or null for a flat shape.
    const SpritePtr& GetSprite() const { return sprite; }
    /// Sets the sprite (null: a flat shape).
    void SetSprite(SpritePtr value) { sprite = std::move(value); }
    /// A texture shown when there is no sprite (generated pictures), or null.
    const TexturePtr& GetTexture() const { return texture; }
    /// Sets the texture shown without a sprite.
    void SetTexture(TexturePtr value) { texture = std::move(value); }
    /// The material whose colour is multiplied in, or null.
    const MaterialPtr& GetMaterial() const { return material; }
    /// Sets the material.
    void SetMaterial(MaterialPtr value) { material = std::move(value); }

    /// How the picture fills the element.
    Type ImageType() const { return type; }
    /// Sets how the picture fills the element.
    void SetImageType(Type value) { type = value; }
    /// Part shown of a filled image, 0..1.
    float FillAmount() const { return fillAmount; }
    /// Sets the part shown (clamped to 0..1).
    void SetFillAmount(float value);
    /// How a filled image grows.
    FillMethod GetFillMethod() const { return fillMethod; }
    /// Sets how a filled image grows.
    void SetFillMethod(FillMethod value) { fillMethod = value; }
    /// Where filling starts (see FillOrigin).
    FillOrigin GetFillOrigin() const { return fillOrigin; }
    /// Sets where filling starts.
    void SetFillOrigin(FillOrigin value) { fillOrigin = value; }
    /// True when a radial fill turns clockwise.
    bool FillClockwise() const { return fillClockwise; }
    /// Sets the turning direction of a radial fill.
    void SetFillClockwise(bool value) { fillClockwise = value; }
    /// True when a sprite keeps its width-to-height ratio inside the element.
    bool PreserveAspect() const { return preserveAspect; }
    /// Sets whether a sprite keeps its ratio.
    void SetPreserveAspect(bool value) { preserveAspect = value; }
    /// Corner radius of a flat shape, canvas units (0: square corners).
    float CornerRadius() const { return cornerRadius; }
    /// Sets the corner radius.
    void SetCornerRadius(float units) { cornerRadius = units; }
    /// Width of a hollow flat shape's ring, canvas units (0: filled).
    float OutlineWidth() const { return outlineWidth; }
    /// Sets the ring width.
    void SetOutlineWidth(float units) { outlineWidth = units; }
    /// Edges of a sliced sprite that keep their size, sprite pixels (one canvas unit each).
    SliceBorder GetSliceBorder() const { return sliceBorder; }
    /// Sets the slice edges.
    void SetSliceBorder(SliceBorder value) { sliceBorder = value; }
    /// Gives the element the sprite's own size in canvas units (one unit per sprite pixel).
    void SetNativeSize();

    void Draw(UiPainter& painter, const UiNode& node) override;

private:
    const Texture* Picture() const;
    Vec2 PictureSize() const;
    void DrawShape(UiPainter& painter, const UiNode& node, const Rect& rect, Color color) const;
    void DrawPart(UiPainter& painter, const UiNode& node, const Rect& whole, const Rect& part,
                  Color color) const;
    void DrawFilled(UiPainter& painter, const UiNode& node, const Rect& rect, Color color) const;
    void DrawRadial(UiPainter& painter, const UiNode& node, const Rect& rect, Color color) const;

    SpritePtr sprite;
    TexturePtr texture;
    MaterialPtr material;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.0f;
    bool preserveAspect = false;
    float cornerRadius = 0.0f;
    float outlineWidth = 0.0f;
    SliceBorder sliceBorder;
};

}  // namespace engine
