/*
 * Draws frames through an SDL renderer, either straight onto a surface in memory or onto a frame
 * texture that EndFrame copies to the window. BeginFrame picks the target, resets the clip and
 * advances `frame`; the draws follow, and EndFrame finishes the picture, after which ReadPixels
 * can bind the frame texture again. Unturned, unflipped texture draws that keep their size for
 * some frames switch to a copy scaled beforehand, which is stored with the texture and aged by
 * `frame`. Textures hold a weak reference to `alive`, which the destructor drops before the
 * renderer goes.
 */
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

// Frames in a row a part must be drawn at one size before it is kept scaled, and frames
// unused after which a kept copy is let go.
constexpr int SCALED_COPY_AFTER = 3;
constexpr int64_t SCALED_COPY_KEPT_FRAMES = 120;
// Sizes of one texture kept at most: the picture every rounded panel and button of a size is
// cut from is drawn in eight pieces for each of them.
constexpr size_t SCALED_COPIES_PER_TEXTURE = 64;

SDL_Color ToSdl(Color c) {
    return {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)};
}

// Gives a new SDL texture its default state and its owner. The size is asked of SDL because
// LoadTexture does not know it beforehand, and the weak reference lets a texture that outlives the
// backend find out that its handle went with the renderer.
std::shared_ptr<Texture> Wrap(SDL_Texture* texture, const std::shared_ptr<int>& alive) {
    int w = 0;
    int h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return std::make_shared<SdlTexture>(texture, w, h, std::weak_ptr<void>(alive));
}

}  // namespace

// Sizes below 1 are raised to 1, so 0 x 720 gives a 1 x 720 picture. No frame texture is used:
// drawing lands in the surface, which stays readable after the frame.
std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateOffscreen(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        throw std::runtime_error(std::string("cannot make an offscreen picture: ") +
                                 SDL_GetError());
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        // Copied before the surface is freed, so that the clean-up cannot change the message.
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
    // The first choice is an accelerated renderer; if that fails, the software one is tried
    // without asking for vsync.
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
    // Taken from what the renderer reports, not from `wantVsync`, as the request may not have been
    // met.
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
    // Rectangle fills and untextured geometry take their blending from the renderer; without this
    // a half transparent colour would overwrite what lies below it.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

// The order matters: the frame texture belongs to the renderer and goes before it, and the
// software renderer draws into the surface, so the surface goes last.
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
    // A failed query leaves 0 here, which is returned as 1, so callers can divide by the size.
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
    // The texture has its own copy of the pixels, so the surface is freed whether or not the
    // texture was made.
    SDL_FreeSurface(loaded);
    if (!texture) {
        throw std::runtime_error("cannot make a texture of " + path + ": " + SDL_GetError());
    }
    return Wrap(texture, alive);
}

TexturePtr SdlRenderBackend::CreateTexture(int width, int height,
                                           const std::vector<uint8_t>& rgba) {
    // Negative sizes are raised to 0 before the cast, as they would otherwise wrap round to huge
    // unsigned values.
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

// Binds the frame texture, making it anew when the window's size has changed. The window is bound
// first because SDL reports the size of the current target, which would otherwise be the old
// texture's.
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
        // The size as queried is kept, not the one raised to 1, so that the comparison above
        // matches next time and the texture is not rebuilt every frame.
        targetWidth = w;
        targetHeight = h;
        if (!target) {
            // From here on frames are drawn straight to the window, which is already bound.
            useTarget = false;
            return;
        }
        // EndFrame's copy then replaces the window's pixels instead of blending with them by the
        // frame's alpha.
        SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
    }
    SDL_SetRenderTarget(renderer, target);
}

void SdlRenderBackend::BeginFrame(Color color) {
    if (useTarget) {
        PrepareTarget();
    }
    frameOpen = true;
    // Advanced once a frame, before any draw: ScaledCopyFor compares these numbers to tell
    // consecutive frames from gaps.
    ++frame;
    // The field and SDL's own clip are reset together, because MakeScaledCopy restores SDL's clip
    // from the field in the middle of a frame.
    clip = {};
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer);
}

void SdlRenderBackend::DrawTexture(const Texture& texture, const TextureDraw& draw) {
    const auto* sdl = dynamic_cast<const SdlTexture*>(&texture);
    // Textures of another backend's type have no SDL handle to draw, and a zero size covers
    // nothing.
    if (!sdl || draw.size.x == 0.0f || draw.size.y == 0.0f) {
        return;
    }
    SDL_Color tint = ToSdl(draw.tint);
    SDL_FRect destination{draw.center.x - draw.size.x * 0.5f, draw.center.y - draw.size.y * 0.5f,
                          draw.size.x, draw.size.y};
    SDL_Rect source{static_cast<int>(std::lround(draw.source.x)),
                    static_cast<int>(std::lround(draw.source.y)),
                    static_cast<int>(std::lround(draw.source.width)),
                    static_cast<int>(std::lround(draw.source.height))};
    // Without a positive width the whole texture is meant. Zeroing the rest gives such draws one
    // common key among the scaled copies.
    if (draw.source.width <= 0.0f) {
        source = {0, 0, 0, 0};
    }
    SDL_Texture* handle = sdl->Handle();
    const SDL_Rect* part = source.w > 0 ? &source : nullptr;
    int flip = (draw.flipX ? SDL_FLIP_HORIZONTAL : 0) | (draw.flipY ? SDL_FLIP_VERTICAL : 0);
    if (draw.rotationDegrees == 0.0f) {
        // Unturned: on whole pixels, each edge at its nearest, so that pieces laid edge to edge
        // (a sliced panel) meet without a gap; a software renderer would cut the position and
        // the size down each on its own and open one-pixel seams between them.
        auto left = static_cast<int>(std::lround(destination.x));
        auto top = static_cast<int>(std::lround(destination.y));
        // The width is the distance between the rounded edges, not the rounded width. A piece at
        // 10.4 that is 5.2 wide runs from 10 to 16, and its neighbour starting at 15.6 begins at
        // 16 too.
        SDL_Rect pixels{left, top,
                        static_cast<int>(std::lround(destination.x + destination.w)) - left,
                        static_cast<int>(std::lround(destination.y + destination.h)) - top};
        // Slivers that fall between two pixel edges end here: from 10.1 to 10.4 both edges round
        // to 10. Negative sizes are dropped as well.
        if (pixels.w <= 0 || pixels.h <= 0) {
            return;
        }
        destination = {static_cast<float>(pixels.x), static_cast<float>(pixels.y),
                       static_cast<float>(pixels.w), static_cast<float>(pixels.h)};
        SDL_Texture* scaled = flip == 0 ? ScaledCopyFor(*sdl, source, pixels) : nullptr;
        if (scaled) {
            handle = scaled;
            // The copy holds just the requested part, so it is drawn whole.
            part = nullptr;
        }
    }
    // These settings stay on the SDL texture after a draw, so they are set anew every time. They
    // must follow ScaledCopyFor, which may change those of the original while making a copy.
    SDL_SetTextureColorMod(handle, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(handle, tint.a);
    SDL_SetTextureBlendMode(handle, draw.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_RenderCopyExF(renderer, handle, part, &destination, draw.rotationDegrees, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
}

// Counts the frames in a row in which a part is drawn at one size. Drawn in frames 10, 11 and 12,
// an entry is added with a count of 1, rises to 2, then reaches 3 and gets its copy, which already
// serves the draw in frame 12. The destination's position is not part of the key, so a moving
// picture keeps its copy.
SDL_Texture* SdlRenderBackend::ScaledCopyFor(const SdlTexture& sdl, const SDL_Rect& source,
                                             const SDL_Rect& destination) {
    const int sourceWidth = source.w > 0 ? source.w : sdl.Width();
    const int sourceHeight = source.h > 0 ? source.h : sdl.Height();
    if (sourceWidth == destination.w && sourceHeight == destination.h) {
        return nullptr;  // drawn at its own size: a plain copy already
    }
    std::vector<SdlTexture::ScaledCopy>& copies = sdl.ScaledCopies();
    // Sizes not drawn for a while are let go.
    std::erase_if(copies, [&](SdlTexture::ScaledCopy& copy) {
        // A copy last used in frame 10 survives through frame 130. From 131 on it goes, at the
        // next scaled draw of this texture that gets this far.
        if (frame - copy.lastFrame <= SCALED_COPY_KEPT_FRAMES) {
            return false;
        }
        sdl.Release(copy);
        return true;
    });
    auto found = std::find_if(copies.begin(), copies.end(), [&](const auto& copy) {
        return copy.sourceX == source.x && copy.sourceY == source.y &&
               copy.sourceWidth == source.w && copy.sourceHeight == source.h &&
               copy.width == destination.w && copy.height == destination.h;
    });
    if (found == copies.end()) {
        // Entries still counting take up room too. When it is full, further sizes are drawn from
        // the original until older entries age out.
        if (copies.size() >= SCALED_COPIES_PER_TEXTURE) {
            return nullptr;
        }
        copies.push_back({source.x, source.y, source.w, source.h, destination.w, destination.h,
                          frame, 1, nullptr});
        return nullptr;
    }
    // Several draws in one frame count once. A skipped frame starts the count again at 1, but a
    // copy already made stays in use.
    if (found->lastFrame != frame) {
        found->frames = found->lastFrame + 1 == frame ? found->frames + 1 : 1;
        found->lastFrame = frame;
    }
    // If making the copy fails, `scaled` stays null: the original is drawn and the next draw tries
    // again.
    if (!found->scaled && found->frames >= SCALED_COPY_AFTER) {
        found->scaled = MakeScaledCopy(sdl, source, destination.w, destination.h);
    }
    return found->scaled;
}

SDL_Texture* SdlRenderBackend::MakeScaledCopy(const SdlTexture& sdl, const SDL_Rect& source,
                                              int width, int height) {
    Uint32 format = 0;
    // The copy takes the original's pixel format, so an alpha channel is kept.
    SDL_QueryTexture(sdl.Handle(), &format, nullptr, nullptr, nullptr);
    SDL_Texture* scaled =
        SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!scaled) {
        return nullptr;
    }
    // This runs in the middle of a frame, so the target being drawn on is remembered and bound
    // again afterwards.
    SDL_Texture* drawingInto = SDL_GetRenderTarget(renderer);
    if (SDL_SetRenderTarget(renderer, scaled) != 0) {
        SDL_DestroyTexture(scaled);
        return nullptr;
    }
    // The same resampling a scaled copy gets on the output, once: straight pixels, no tint;
    // the tint and blending are applied as the copy is drawn.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderClear(renderer);
    // Back to the mode the constructor set, which FillRect and Quad depend on. The draw colour
    // needs no restoring, as BeginFrame and FillRect set their own.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(sdl.Handle(), 255, 255, 255);
    SDL_SetTextureAlphaMod(sdl.Handle(), 255);
    // Blending here would apply alpha twice. A value of 200 at half alpha would be stored as 100
    // and come out over black as 50 instead of 100.
    SDL_SetTextureBlendMode(sdl.Handle(), SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer, sdl.Handle(), source.w > 0 ? &source : nullptr, nullptr);
    // Must come before SetClip, which acts on the target bound at the time.
    SDL_SetRenderTarget(renderer, drawingInto);
    SDL_SetTextureBlendMode(scaled, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(scaled, SDL_ScaleModeLinear);
    SetClip(clip);  // switching targets lifted it
    return scaled;
}

// Expects the corners in order round the outline, as the two triangles share the diagonal from
// corner 0 to corner 2. SDL blends the corner colours across them.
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
    // Smaller turns are not visible: at 0.01 degrees the ends of a 1000 pixel wide rectangle move
    // by about 0.09 pixels.
    if (std::fabs(rotationDegrees) < 0.01f) {
        // Unturned: the renderer's own rectangle fill, which the software renderer does a row
        // at a time, covering the pixels whose centres the rectangle holds, as the turned
        // quad below would.
        auto left = static_cast<int>(std::lround(rect.x));
        auto top = static_cast<int>(std::lround(rect.y));
        SDL_Rect pixels{left, top, static_cast<int>(std::lround(rect.x + rect.width)) - left,
                        static_cast<int>(std::lround(rect.y + rect.height)) - top};
        if (pixels.w <= 0 || pixels.h <= 0) {
            return;
        }
        SDL_Color c = ToSdl(color);
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer, &pixels);
        return;
    }
    Vec2 center{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
    float angle = rotationDegrees * Mathf::DEG_TO_RAD;
    // Half the width and half the height as turned vectors. With y pointing down, positive angles
    // turn clockwise: a 40 x 10 rectangle at 90 degrees has across (0, 20) and down (-5, 0), which
    // puts its first corner at the upper right.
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
    // Also keeps the division by `length` below from dividing by zero.
    if (length <= 0.0f) {
        return;
    }
    // Perpendicular to the line and half its width long. From (0, 0) to (10, 0) with width 4 it is
    // (0, 2), so the quad spans y from -2 to 2. Corners 0 and 3 lie at `a` and take `from`.
    Vec2 side = Vec2{-along.y, along.x} * (std::max(width, 0.0f) * 0.5f / length);
    const Vec2 corners[4] = {a + side, b + side, b - side, a - side};
    const Color colors[4] = {from, to, to, from};
    Quad(corners, colors);
}

void SdlRenderBackend::SetClip(const PixelRect& rect) {
    // Kept even when empty, so that MakeScaledCopy can set the same state again after switching
    // targets.
    clip = rect;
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
    // Tells ReadPixels that the frame texture is no longer bound.
    frameOpen = false;
    SDL_RenderSetClipRect(renderer, nullptr);
    if (useTarget && target) {
        // The window has to be bound before the copy, as a texture cannot be drawn onto itself.
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderCopy(renderer, target, nullptr, nullptr);
    }
    if (surface) {
        // Nothing is presented offscreen; flushing runs SDL's queued drawing so that the surface
        // holds the finished picture.
        SDL_RenderFlush(renderer);
    } else {
        SDL_RenderPresent(renderer);
    }
}

bool SdlRenderBackend::ReadPixels(PixelImage& out) {
    // Within a frame the current target is read as it is. After EndFrame the window is bound, and
    // its contents are not dependable once presented, so the frame texture is bound for the read
    // and released afterwards.
    bool fromTarget = useTarget && target && !frameOpen;
    if (fromTarget) {
        SDL_SetRenderTarget(renderer, target);
    }
    int w = 0;
    int h = 0;
    // Asked after binding, so this is the frame texture's size even if the window has been resized
    // since.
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
