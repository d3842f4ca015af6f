#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/render/bounds.h"
#include "engine/render/camera_view.h"
#include "engine/render/material.h"
#include "engine/render/render_backend.h"

namespace engine {

class Camera;
class RenderRegistry;
class SpritePainter;

/// What a renderer draws with during one camera's pass.
struct DrawContext {
    RenderBackend& backend;  ///< the output
    const CameraView& view;  ///< the camera's mapping from world units to output pixels
    SpritePainter& painter;  ///< draws sprites with their materials
    /// The render system's pass: not 0 when every renderer drawn in it was prepared
    /// (PrepareDraw) for this pass, 0 for a draw on its own.
    uint64_t pass = 0;
};

/// Base of everything drawn in the world. Renderers draw in rising sorting layer, then
/// sorting order, then creation order; only live renderers that a camera can see are drawn.
class Renderer : public Component {
public:
    /// The sorting layer; lower layers draw first (0 unless set).
    int SortingLayer() const { return sortingLayer; }
    /// Sets the sorting layer.
    void SetSortingLayer(int value);
    /// The order within the sorting layer; lower draws first (0 unless set).
    int SortingOrder() const { return sortingOrder; }
    /// Sets the order within the sorting layer.
    void SetSortingOrder(int value);

    /// The box the renderer covers in the world, world units.
    virtual Bounds GetBounds() const = 0;
    /// True when the main camera sees the renderer's bounds.
    bool IsVisible() const;
    /// True when `camera`'s view overlaps the renderer's bounds.
    bool IsVisibleFrom(const Camera& camera) const;

    /// The material in use, possibly shared with other renderers (null: plain drawing).
    const MaterialPtr& SharedMaterial() const { return material; }
    /// Uses `value` as a shared material; a later GetMaterial() draws with a copy of it.
    void SetSharedMaterial(MaterialPtr value);
    /// Uses `value` as the renderer's own material; GetMaterial() returns it as it is.
    void SetMaterial(MaterialPtr value);
    /// The renderer's own material: the one given to SetMaterial, else on first call a copy
    /// of the shared one (or a new one) that only this renderer uses.
    const MaterialPtr& GetMaterial();

    /// Draws the renderer on the output of `context`.
    virtual void Draw(DrawContext& context) = 0;
    /// Works out where the renderer lies for the render system's pass `pass` (not 0) and
    /// returns its bounds; a Draw in that pass may use what was worked out, as nothing moves
    /// while a frame is drawn. The plain form just returns the bounds.
    virtual Bounds PrepareDraw(uint64_t pass);

    /// Lists the renderer for drawing.
    void OnEnable() override;
    /// Takes the renderer off the drawing list.
    void OnDisable() override;
    /// Leaves the drawing list if still on it.
    ~Renderer() override;
    /// The registry this renderer is listed in (driven by the engine).
    RenderRegistry*& RegistrySlot() { return registry; }

private:
    int sortingLayer = 0;
    int sortingOrder = 0;
    MaterialPtr material;
    bool ownsMaterial = false;
    RenderRegistry* registry = nullptr;
};

}  // namespace engine
