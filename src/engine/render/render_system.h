#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/frame_system.h"
#include "engine/render/bounds.h"
#include "engine/render/frame_recorder.h"
#include "engine/render/image_decoder.h"
#include "engine/render/render_backend.h"
#include "engine/render/screen_layer.h"
#include "engine/render/sprite_cache.h"
#include "engine/render/sprite_painter.h"

namespace engine {

class Animator;
class Camera;
class Renderer;

/// Draws every loaded scene once a frame: the live cameras by rising depth, each drawing the
/// live renderers it sees on its culling layers sorted by sorting layer, sorting order and
/// creation; then the screen layers by rising sort order; then ends the frame. On a backend
/// that discards what is drawn the frame is only begun and ended, the screen layers kept up to
/// date (UpdateScreen), and nothing drawn. Also steps the live animators in the animation
/// phase.
class RenderSystem : public FrameSystem {
public:
    /// Draws on `backend`; `decoder` (may be null) gives sprite effects their pixels.
    explicit RenderSystem(std::unique_ptr<RenderBackend> backend,
                          std::unique_ptr<ImageDecoder> decoder = nullptr);
    /// Frees the sprites before the backend.
    ~RenderSystem() override;

    /// The output drawn on.
    RenderBackend& Backend() { return *backend; }
    /// Output width in pixels.
    int OutputWidth() const { return backend->OutputWidth(); }
    /// Output height in pixels.
    int OutputHeight() const { return backend->OutputHeight(); }
    /// The sprites loaded for this output.
    SpriteCache& Sprites() { return *sprites; }
    /// Draws sprites with their materials (interface images use it too).
    SpritePainter& Painter() { return *painter; }
    /// Adds something drawn over the world after the cameras; adding twice is ignored.
    void AddScreenLayer(ScreenLayer* layer);
    /// Removes a screen layer; unknown ones are ignored.
    void RemoveScreenLayer(ScreenLayer* layer);
    /// Renderers drawn in the last frame, over all cameras (0 when the backend discards it).
    int DrawnRenderers() const { return drawnRenderers; }
    /// Frames drawn so far.
    int64_t FramesDrawn() const { return framesDrawn; }
    /// Where the frame's drawing goes: the output, or the recorder that spares the output a
    /// frame it already shows.
    RenderBackend& DrawTarget() {
        return recorder ? static_cast<RenderBackend&>(*recorder) : *backend;
    }

    /// Whether a frame identical to the one on screen is left undrawn (off unless set; a
    /// window turns it on so that a still screen costs next to nothing).
    void SetSkipsUnchangedFrames(bool value);
    /// True when unchanged frames are not drawn again.
    bool SkipsUnchangedFrames() const { return recorder != nullptr; }
    /// Makes the next frame reach the output even when it is unchanged.
    void Invalidate();
    /// True when the last frame's picture reached the output (always, unless frames are
    /// skipped).
    bool LastFrameShown() const { return !recorder || recorder->LastFrameShown(); }

    /// Whether each frame is drawn (the default). A headless run that only wants a picture now
    /// and then turns it off: frames then keep the screen layers up to date and draw nothing,
    /// and Draw makes the picture when it is wanted.
    void SetDrawsFrames(bool value) { drawsFrames = value; }
    /// True while each frame is drawn.
    bool DrawsFrames() const { return drawsFrames; }

    /// Steps every live animator of the loaded scenes.
    void Animate(World& world) override;
    /// The frame's drawing: Draw, unless frames are not drawn.
    void Render(World& world) override;
    /// Draws what the loaded scenes show now, once.
    void Draw(World& world);

private:
    // One renderer of the drawing order with what it covers this frame.
    struct Listed {
        Renderer* renderer = nullptr;
        Bounds bounds;
        int layer = 0;
    };
    void DrawFrame(World& world);
    void RefreshDrawOrder(World& world);
    void DrawCamera(Camera& camera, bool first, uint64_t pass);

    std::unique_ptr<RenderBackend> backend;
    std::unique_ptr<FrameRecorder> recorder;
    std::unique_ptr<ImageDecoder> decoder;
    std::unique_ptr<SpriteCache> sprites;
    std::unique_ptr<SpritePainter> painter;
    std::vector<ScreenLayer*> screenLayers;
    bool drawsFrames = true;
    // Reused every frame so drawing allocates nothing once warmed up.
    std::vector<Camera*> cameras;
    // Every live renderer of the loaded scenes in drawing order, sorted again only when a
    // registry it came from changed (see RenderRegistry::Version).
    std::vector<Listed> drawOrder;
    std::vector<uint64_t> drawOrderVersions;
    std::vector<uint64_t> versionsNow;
    std::vector<ScreenLayer*> layersInOrder;
    std::vector<Animator*> animators;
    int drawnRenderers = 0;
    int64_t framesDrawn = 0;
};

}  // namespace engine
