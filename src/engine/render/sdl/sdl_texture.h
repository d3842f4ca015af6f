#pragma once

#include <cstdint>
#include <memory>
#include <vector>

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

    /// A part of the texture drawn at one size, unturned: after a few frames of it the
    /// backend keeps it scaled once, so that a software renderer copies pixels instead of
    /// resampling them every frame.
    struct ScaledCopy {
        int sourceX = 0;                ///< the part drawn, texture pixels
        int sourceY = 0;                ///< its top, texture pixels
        int sourceWidth = 0;            ///< its width (0: the whole texture)
        int sourceHeight = 0;           ///< its height
        int width = 0;                  ///< the size it is drawn at, output pixels
        int height = 0;                 ///< its height, output pixels
        int64_t lastFrame = 0;          ///< the backend's frame it was last drawn in
        int frames = 0;                 ///< frames in a row it was drawn
        SDL_Texture* scaled = nullptr;  ///< the part at that size, once made (owned)
    };
    /// The parts drawn at a size lately (the backend keeps them).
    std::vector<ScaledCopy>& ScaledCopies() const { return scaledCopies; }
    /// Frees a scaled copy's texture while the renderer lives.
    void Release(ScaledCopy& copy) const;

private:
    SDL_Texture* handle;
    std::weak_ptr<void> alive;
    mutable std::vector<ScaledCopy> scaledCopies;
};

}  // namespace engine
