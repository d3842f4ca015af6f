/*
 * Holds what the drawing list needs to know about a renderer: its sorting values, its material and
 * the registry it is listed in. OnEnable joins through `registry`, and OnDisable and the
 * destructor leave through it. While it is set, a changed sorting value is reported there so that
 * the sorted drawing order is rebuilt.
 */
#include "engine/render/renderer.h"

#include "engine/render/camera.h"
#include "engine/render/render_registry.h"

namespace engine {

bool Renderer::IsVisible() const {
    const Camera* camera = Camera::Main();
    return camera && IsVisibleFrom(*camera);
}

bool Renderer::IsVisibleFrom(const Camera& camera) const {
    return camera.IsVisible(GetBounds());
}

void Renderer::SetSortingLayer(int value) {
    if (value != sortingLayer) {
        sortingLayer = value;
        if (registry) {
            registry->NoteOrderChanged();
        }
    }
}

void Renderer::SetSortingOrder(int value) {
    if (value != sortingOrder) {
        sortingOrder = value;
        if (registry) {
            registry->NoteOrderChanged();
        }
    }
}

Bounds Renderer::PrepareDraw(uint64_t) {
    return GetBounds();
}

void Renderer::SetSharedMaterial(MaterialPtr value) {
    material = std::move(value);
    ownsMaterial = false;
}

void Renderer::SetMaterial(MaterialPtr value) {
    material = std::move(value);
    ownsMaterial = material != nullptr;
}

const MaterialPtr& Renderer::GetMaterial() {
    // A null material becomes a new Material here; a shared one is copied, so changes made through
    // the result do not reach its other users.
    if (!ownsMaterial || !material) {
        material = material ? std::make_shared<Material>(*material) : std::make_shared<Material>();
        ownsMaterial = true;
    }
    return material;
}

void Renderer::OnEnable() {
    RenderRegistry::Join(this, registry);
}

void Renderer::OnDisable() {
    RenderRegistry::Leave(this, registry);
}

Renderer::~Renderer() {
    RenderRegistry::Leave(this, registry);
}

}  // namespace engine
