#include "engine/render/sdl/sdl_render_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "engine/core/mathf.h"
#include "engine/render/sdl/sdl_image_decoder.h"
#include "engine/render/sdl/sdl_texture.h"

namespace engine {

namespace {

SDL_Color ToSdl(Color c) {
    return {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)};
}

std::shared_ptr<Texture> Wrap(SDL_Texture* texture, const std::shared_ptr<int>& alive) {
    int w = 0;
    int h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return std::make_shared<SdlTexture>(texture, w, h, std::weak_ptr<void>(alive));
}

}  // namespace

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateOffscreen(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        throw std::runtime_error(std::string("cannot make an offscreen picture: ") +
                                 SDL_GetError());
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        std::string reason = SDL_GetError();
        SDL_FreeSurface(surface);
        throw std::runtime_error("cannot start the software renderer: " + reason);
    }
    return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(renderer, surface, false, false));
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateForWindow(SDL_Window* window,
                                                                    bool wantVsync) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (wantVsync) {
        flags |= SDL_RENDERER_PRESENTVSYNC;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    if (!renderer) {
        renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!renderer) {
        throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    bool targets = SDL_RenderTargetSupported(renderer) == SDL_TRUE;
    bool synced = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    return std::unique_ptr<SdlRenderBackend>(
        new SdlRenderBackend(renderer, nullptr, targets, synced));
}

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* sdlRenderer, SDL_Surface* offscreen, bool target,
                                   bool synced)
    : renderer(sdlRenderer),
      surface(offscreen),
      useTarget(target),
      vsync(synced),
      alive(std::make_shared<int>(0)) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

SdlRenderBackend::~SdlRenderBackend() {
    alive.reset();  // textures still held elsewhere must not free themselves any more
    if (target) {
        SDL_DestroyTexture(target);
    }
    SDL_DestroyRenderer(renderer);
    if (surface) {
        SDL_FreeSurface(surface);
    }
}

int SdlRenderBackend::OutputWidth() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return std::max(w, 1);
}

int SdlRenderBackend::OutputHeight() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return std::max(h, 1);
}

TexturePtr SdlRenderBackend::LoadTexture(const std::string& path, int rasterHeight) {
    std::string error;
    SDL_Surface* loaded = SdlImageDecoder::LoadSurface(path, rasterHeight, error);
    if (!loaded) {
        throw std::runtime_error(error);
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, loaded);
    SDL_FreeSurface(loaded);
    if (!texture) {
        throw std::runtime_error("cannot make a texture of " + path + ": " + SDL_GetError());
    }
    return Wrap(texture, alive);
}

TexturePtr SdlRenderBackend::CreateTexture(int width, int height,
                                           const std::vector<uint8_t>& rgba) {
    size_t expected =
        static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)) * 4;
    if (width <= 0 || height <= 0 || rgba.size() < expected) {
        throw std::invalid_argument("a texture needs width x height x 4 bytes of pixels");
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) {
        throw std::runtime_error(std::string("cannot make a texture: ") + SDL_GetError());
    }
    SDL_UpdateTexture(texture, nullptr, rgba.data(), width * 4);
    return Wrap(texture, alive);
}

void SdlRenderBackend::PrepareTarget() {
    SDL_SetRenderTarget(renderer, nullptr);
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    if (!target || w != targetWidth || h != targetHeight) {
        if (target) {
            SDL_DestroyTexture(target);
        }
        target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                   std::max(w, 1), std::max(h, 1));
        targetWidth = w;
        targetHeight = h;
        if (!target) {
            useTarget = false;
            return;
        }
        SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
    }
    SDL_SetRenderTarget(renderer, target);
}

void SdlRenderBackend::BeginFrame(Color color) {
    if (useTarget) {
        PrepareTarget();
    }
    frameOpen = true;
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer);
}

void SdlRenderBackend::DrawTexture(const Texture& texture, const TextureDraw& draw) {
    const auto* sdl = dynamic_cast<const SdlTexture*>(&texture);
    if (!sdl || draw.size.x == 0.0f || draw.size.y == 0.0f) {
        return;
    }
    SDL_Color tint = ToSdl(draw.tint);
    SDL_SetTextureColorMod(sdl->Handle(), tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(sdl->Handle(), tint.a);
    SDL_SetTextureBlendMode(sdl->Handle(), draw.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_FRect destination{draw.center.x - draw.size.x * 0.5f, draw.center.y - draw.size.y * 0.5f,
                          draw.size.x, draw.size.y};
    SDL_Rect source{static_cast<int>(std::lround(draw.source.x)),
                    static_cast<int>(std::lround(draw.source.y)),
                    static_cast<int>(std::lround(draw.source.width)),
                    static_cast<int>(std::lround(draw.source.height))};
    int flip = (draw.flipX ? SDL_FLIP_HORIZONTAL : 0) | (draw.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer, sdl->Handle(), draw.source.width > 0.0f ? &source : nullptr,
                      &destination, draw.rotationDegrees, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderBackend::Quad(const Vec2 corners[4], const Color colors[4]) {
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        vertices[i].position = {corners[i].x, corners[i].y};
        vertices[i].color = ToSdl(colors[i]);
        vertices[i].tex_coord = {0.0f, 0.0f};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, nullptr, vertices, 4, indices, 6);
}

void SdlRenderBackend::FillRect(const PixelRect& rect, Color color, float rotationDegrees) {
    Vec2 center{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
    float angle = rotationDegrees * Mathf::DEG_TO_RAD;
    Vec2 across = Vec2{std::cos(angle), std::sin(angle)} * (rect.width * 0.5f);
    Vec2 down = Vec2{-std::sin(angle), std::cos(angle)} * (rect.height * 0.5f);
    const Vec2 corners[4] = {center - across - down, center + across - down, center + across + down,
                             center - across + down};
    const Color colors[4] = {color, color, color, color};
    Quad(corners, colors);
}

void SdlRenderBackend::DrawLine(Vec2 a, Vec2 b, float width, Color from, Color to) {
    Vec2 along = b - a;
    float length = along.Magnitude();
    if (length <= 0.0f) {
        return;
    }
    Vec2 side = Vec2{-along.y, along.x} * (std::max(width, 0.0f) * 0.5f / length);
    const Vec2 corners[4] = {a + side, b + side, b - side, a - side};
    const Color colors[4] = {from, to, to, from};
    Quad(corners, colors);
}

void SdlRenderBackend::SetClip(const PixelRect& rect) {
    if (rect.width <= 0.0f || rect.height <= 0.0f) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    SDL_Rect clip{static_cast<int>(std::floor(rect.x)), static_cast<int>(std::floor(rect.y)),
                  static_cast<int>(std::ceil(rect.width)),
                  static_cast<int>(std::ceil(rect.height))};
    SDL_RenderSetClipRect(renderer, &clip);
}

void SdlRenderBackend::EndFrame() {
    frameOpen = false;
    SDL_RenderSetClipRect(renderer, nullptr);
    if (useTarget && target) {
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderCopy(renderer, target, nullptr, nullptr);
    }
    if (surface) {
        SDL_RenderFlush(renderer);
    } else {
        SDL_RenderPresent(renderer);
    }
}

bool SdlRenderBackend::ReadPixels(PixelImage& out) {
    bool fromTarget = useTarget && target && !frameOpen;
    if (fromTarget) {
        SDL_SetRenderTarget(renderer, target);
    }
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    out.width = w;
    out.height = h;
    out.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    int result =
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4);
    if (fromTarget) {
        SDL_SetRenderTarget(renderer, nullptr);
    }
    return result == 0 && w > 0 && h > 0;
}

}  // namespace engine
