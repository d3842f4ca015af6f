/*
 * Lays out, draws and hit-tests a tree of interface elements through recursive walks that share
 * one element cache. Drawing and hit-testing both run the layout first, then descend from a root
 * UiNode, deriving each child's node from its parent's. Sizes and coordinate maps all derive from
 * OutputSize() and the reference resolution. A canvas with none above it registers with the
 * resources, the event system and the render system when enabled, and undoes this when disabled.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_system.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/ui_element_cache.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_resources.h"

namespace engine {

namespace {

// Post-order walk: children settle their sizes before their parent measures them, so nested
// content grows outwards in one pass. Inactive children are skipped with everything below them.
void LayoutTree(GameObject& object, UiElementCache& cache) {
    for (const auto& child : object.Children()) {
        if (child->ActiveSelf()) {
            LayoutTree(*child, cache);
        }
    }
    const UiElementParts& parts = cache.PartsOf(object);
    // The fitter goes before the group on the same element, so the group arranges its children
    // inside the new size, not the old one.
    if (ContentSizeFitter* fitter = parts.fitter; fitter && fitter->IsEnabled()) {
        fitter->ApplyLayout();
    }
    if (LayoutGroup* group = parts.layout; group && group->IsEnabled()) {
        group->ApplyLayout();
    }
}

void DrawTree(const UiNode& node, const UiElementParts& parts, UiPainter& painter,
              UiElementCache& cache) {
    // Ends the whole branch, so descendants of a clipped-away element are not visited either.
    if (node.ClippedAway()) {
        return;
    }
    // An enabled mask that hides its graphic suppresses only this element's own graphics; the
    // children below are still drawn.
    if (Mask* mask = parts.mask; !mask || !mask->IsEnabled() || mask->ShowMaskGraphic()) {
        painter.ApplyClip(node);
        // By index: a graphic that changes the structure as it draws refreshes the record.
        for (size_t i = 0; i < parts.graphics.size(); ++i) {
            if (Graphic* graphic = parts.graphics[i]; graphic->IsActiveAndEnabled()) {
                graphic->Draw(painter, node);
            }
        }
    }
    for (const auto& child : node.object->Children()) {
        if (child->ActiveSelf()) {
            const UiElementParts& childParts = cache.PartsOf(*child);
            DrawTree(node.Child(*child, childParts), childParts, painter, cache);
        }
    }
}

// Keeps in `hit` the last element in drawing order whose graphic takes the point.
void RaycastTree(const UiNode& node, const UiElementParts& parts, Vec2 pixels, GameObject*& hit,
                 UiElementCache& cache) {
    // A node that lets the pointer through removes its whole subtree from the search.
    if (!node.blocksRaycasts || node.ClippedAway()) {
        return;
    }
    // A point outside this node's clip rules out only its own graphics; the children are still
    // searched and tested against their own nodes.
    if (node.InsideClip(pixels)) {
        Vec2 local = node.ToLocal(pixels);
        for (Graphic* graphic : parts.graphics) {
            if (graphic->IsActiveAndEnabled() && graphic->RaycastTarget() &&
                graphic->HitTest(node, local)) {
                // Overwrites an earlier hit, and the children visited below may overwrite this
                // one. One matching graphic is enough, because the result is the element and not
                // the graphic.
                hit = node.object;
                break;
            }
        }
    }
    for (const auto& child : node.object->Children()) {
        if (child->ActiveSelf()) {
            const UiElementParts& childParts = cache.PartsOf(*child);
            RaycastTree(node.Child(*child, childParts), childParts, pixels, hit, cache);
        }
    }
}

}  // namespace

// Sizes with a zero or negative side are ignored and the old one stays, because ScaleFactor()
// divides by both sides.
void Canvas::SetReferenceResolution(Vec2 size) {
    if (size.x > 0.0f && size.y > 0.0f) {
        referenceResolution = size;
    }
}

Vec2 Canvas::OutputSize() const {
    // A failed lookup leaves the pointer null, so the search is repeated on the next call until a
    // render system exists.
    if (!renderSystem) {
        renderSystem = GetGameObject().GetScene().GetWorld().GetSystem<RenderSystem>();
    }
    if (renderSystem) {
        RenderBackend& backend = renderSystem->Backend();
        // A backend without a positive size on both sides falls through to the stored size, then
        // to the reference resolution, so the result stays positive.
        if (backend.OutputWidth() > 0 && backend.OutputHeight() > 0) {
            return {static_cast<float>(backend.OutputWidth()),
                    static_cast<float>(backend.OutputHeight())};
        }
    }
    if (outputWidth > 0 && outputHeight > 0) {
        return {static_cast<float>(outputWidth), static_cast<float>(outputHeight)};
    }
    return referenceResolution;
}

void Canvas::SetOutputSize(int widthPixels, int heightPixels) {
    outputWidth = widthPixels;
    outputHeight = heightPixels;
}

// The smaller ratio wins so the reference area fits on both axes: a 540 x 1200 output gives
// min(0.5, 0.625) = 0.5.
float Canvas::ScaleFactor() const {
    Vec2 output = OutputSize();
    return std::min(output.x / referenceResolution.x, output.y / referenceResolution.y);
}

// The limiting axis comes out at its reference length and the other at that or more: 540 x 1200 at
// scale 0.5 is 1080 x 2400 units.
Vec2 Canvas::Size() const {
    return OutputSize() / ScaleFactor();
}

Rect Canvas::CanvasRect() const {
    Vec2 size = Size();
    return {0.0f, 0.0f, size.x, size.y};
}

Affine2D Canvas::CanvasToPixels() const {
    float scale = ScaleFactor();
    // The negative y scale and the offset by the output height flip y: with 540 x 1200 at 0.5, (0,
    // 0) lands on pixel (0, 1200) and (0, 2400) on (0, 0).
    return {scale, 0.0f, 0.0f, -scale, 0.0f, OutputSize().y};
}

Vec2 Canvas::ScreenToCanvas(Vec2 pixels) const {
    return CanvasToPixels().Inverse().Apply(pixels);
}

Vec2 Canvas::CanvasToScreen(Vec2 units) const {
    return CanvasToPixels().Apply(units);
}

bool Canvas::IsRootCanvas() const {
    // Starts at the parent so the canvas does not find itself. The canvas above is not tested for
    // being enabled.
    for (const GameObject* o = GetGameObject().Parent(); o; o = o->Parent()) {
        if (UiElementCache::Of(*o).PartsOf(*o).canvas) {
            return false;
        }
    }
    return true;
}

void Canvas::UpdateLayout() {
    LayoutSubtree(GetGameObject());
}

void Canvas::LayoutSubtree(GameObject& root) {
    UiElementCache& cache = UiElementCache::Of(root);
    UiElementCache::Walk walk(cache);
    LayoutTree(root, cache);
}

GameObject* Canvas::Raycast(Vec2 pixels) {
    if (!IsActiveAndEnabled()) {
        return nullptr;
    }
    // Hit tests run on current rectangles, even when elements changed since the last draw.
    UpdateLayout();
    GameObject* hit = nullptr;
    UiElementCache& cache = UiElementCache::Of(GetGameObject());
    UiElementCache::Walk walk(cache);
    RaycastTree(UiNode::Root(*this), cache.PartsOf(GetGameObject()), pixels, hit, cache);
    return hit;
}

void Canvas::UpdateScreen(RenderBackend& backend) {
    outputWidth = backend.OutputWidth();
    outputHeight = backend.OutputHeight();
    UpdateLayout();
}

void Canvas::DrawScreen(RenderBackend& backend) {
    UpdateScreen(backend);
    World& world = GetGameObject().GetScene().GetWorld();
    UiPainter painter(backend, UiResources::Of(world), ScaleFactor());
    // The render system's sprite painter is handed over only when this backend is its current draw
    // target; otherwise the UiPainter works without it.
    if (auto* render = world.GetSystem<RenderSystem>();
        render && &render->DrawTarget() == &backend) {
        painter.SetSpritePainter(&render->Painter());
    }
    UiElementCache& cache = UiElementCache::Of(GetGameObject());
    UiElementCache::Walk walk(cache);
    DrawTree(UiNode::Root(*this), cache.PartsOf(GetGameObject()), painter, cache);
    painter.Finish();
}

void Canvas::OnEnable() {
    // A nested canvas stays unregistered, since its root's walk already reaches it; registering it
    // too would draw it twice.
    if (!IsRootCanvas()) {
        return;
    }
    World& world = GetGameObject().GetScene().GetWorld();
    UiResources::Of(world).AddUser();
    EventSystem::Of(world).AddCanvas(this);
    if (auto* render = world.GetSystem<RenderSystem>()) {
        render->AddScreenLayer(this);
    }
    registered = true;
}

void Canvas::OnDisable() {
    // Tests the flag and not IsRootCanvas(), so what OnEnable registered is released even if the
    // parents have changed since.
    if (!registered) {
        return;
    }
    registered = false;
    World& world = GetGameObject().GetScene().GetWorld();
    // Undoes OnEnable in reverse order, giving up the shared resources last.
    if (auto* render = world.GetSystem<RenderSystem>()) {
        render->RemoveScreenLayer(this);
    }
    EventSystem::Of(world).RemoveCanvas(this);
    UiResources::Of(world).RemoveUser();
}

}  // namespace engine
