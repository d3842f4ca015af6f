/*
 * Destroys an SDL texture and its scaled copies only while the weak reference to the renderer
 * holds; otherwise just drops the pointers.
 */
#include "engine/render/sdl/sdl_texture.h"

#include <SDL.h>

namespace engine {

SdlTexture::SdlTexture(SDL_Texture* texture, int width, int height,
                       std::weak_ptr<void> rendererAlive)
    : Texture(width, height), handle(texture), alive(std::move(rendererAlive)) {}

void SdlTexture::Release(ScaledCopy& copy) const {
    if (copy.scaled && !alive.expired()) {
        SDL_DestroyTexture(copy.scaled);
    }
    // Cleared in both cases, so releasing the same copy twice is harmless.
    copy.scaled = nullptr;
}

SdlTexture::~SdlTexture() {
    for (ScaledCopy& copy : scaledCopies) {
        Release(copy);
    }
    if (handle && !alive.expired()) {
        SDL_DestroyTexture(handle);
    }
}

}  // namespace engine
