#pragma once

#include <memory>

#include "engine/render/texture.h"

struct SDL_Texture;

namespace engine {

/// A texture of an SDL renderer. It is freed with the texture unless the renderer went first
/// (SDL frees a renderer's textures with it).
class SdlTexture : public Texture {
public:
    /// Takes ownership of `handle`; `rendererAlive` expires when the renderer is destroyed.
    SdlTexture(SDL_Texture* handle, int width, int height, std::weak_ptr<void> rendererAlive);
    /// Frees the SDL texture while its renderer lives.
    ~SdlTexture() override;
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    /// The SDL texture.
    SDL_Texture* Handle() const { return handle; }

private:
    SDL_Texture* handle;
    std::weak_ptr<void> alive;
};

}  // namespace engine
