/*
 * Makes and caches label and rounded-shape textures for everything in a world that draws
 * interface. Each lookup first adopts the backend, then searches by key and creates a texture on a
 * miss. The caches serve one backend at a time and are emptied when it changes or the last user
 * leaves.
 */
#include "engine/ui/ui_resources.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/render_backend.h"
#include "engine/text/sdl/sdl_text_rasterizer.h"
#include "engine/ui/shape_pixels.h"

namespace engine {

UiResources::UiResources(Scene& scene) {
    (void)scene;
}

UiResources::~UiResources() = default;

UiResources& UiResources::Of(World& world) {
    return world.Scenes().PersistentScene().Extension<UiResources>();
}

TextRasterizer& UiResources::Rasterizer() {
    if (!rasterizer) {
        rasterizer = std::make_unique<SdlTextRasterizer>();
    }
    return *rasterizer;
}

void UiResources::SetRasterizer(std::unique_ptr<TextRasterizer> value) {
    rasterizer = std::move(value);
    // Cached labels came from the previous rasteriser, and their keys don't tell the two apart.
    textTextures.Clear();
}

void UiResources::Adopt(RenderBackend& backend) {
    if (owner != &backend) {
        // Releasing also clears owner, so the new backend is stored afterwards.
        ReleaseTextures();
        owner = &backend;
    }
}

TexturePtr UiResources::TextTexture(RenderBackend& backend, const TextRequest& request) {
    Adopt(backend);
    std::string key = request.Key();
    if (TexturePtr* cached = textTextures.Find(key)) {
        return *cached;
    }
    auto bitmap = Rasterizer().Rasterize(request);
    TexturePtr texture;
    if (bitmap->width > 0 && bitmap->height > 0) {
        texture = backend.CreateTexture(bitmap->width, bitmap->height, bitmap->rgba);
    }
    // A null texture is cached too, so blank text isn't rasterised again; the added 64 keeps its
    // cost above zero.
    return textTextures.Put(key, texture, bitmap->rgba.size() + 64);
}

TexturePtr UiResources::RoundedRectTexture(RenderBackend& backend, int radius, int outline) {
    Adopt(backend);
    // Clamping before building the key lets radius 300 and 256 share one entry.
    radius = std::clamp(radius, 1, MAX_RADIUS);
    outline = std::clamp(outline, 0, radius * 2);
    std::string key = std::to_string(radius) + "/" + std::to_string(outline);
    if (TexturePtr* cached = shapes.Find(key)) {
        return *cached;
    }
    int side = ShapePixels::RoundedRectSide(radius);
    TexturePtr texture =
        backend.CreateTexture(side, side, ShapePixels::RoundedRect(radius, outline));
    return shapes.Put(key, texture, static_cast<size_t>(side) * side * 4);
}

void UiResources::AddUser() {
    ++users;
}

void UiResources::RemoveUser() {
    users = std::max(users - 1, 0);
    if (users == 0) {
        ReleaseTextures();
    }
}

void UiResources::ReleaseTextures() {
    textTextures.Clear();
    shapes.Clear();
    owner = nullptr;
}

}  // namespace engine
