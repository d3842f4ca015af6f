/*
 * Steps the animators and draws the frames of a world's loaded scenes, taking the live objects
 * from each scene's registry instead of walking the hierarchy. A frame gathers and sorts the
 * cameras, refreshes the shared drawing order if a registry changed, places every renderer once,
 * then lets each camera draw what it sees, with the screen layers on top. When the target discards
 * drawing, the layers only update.
 */
#include "engine/render/render_system.h"

#include <algorithm>
#include <atomic>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/render_registry.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {
// SVGs are rasterised at twice the output's pixels per world unit of a default camera, so
// that they stay sharp when scaled up.
constexpr float DEFAULT_VIEW_HEIGHT = 20.0f;
// An output 960 pixels high gives 960 / 20 * 2 = 96 raster pixels per world unit.
constexpr float RASTER_HEADROOM = 2.0f;

// Passes are numbered over every render system, so that a renderer never mistakes what it
// worked out for another pass as its own.
uint64_t NextPass() {
    // Atomic, so two threads asking at once still get different numbers; the first pass is 1.
    static std::atomic<uint64_t> last{0};
    return ++last;
}
}  // namespace

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> output,
                           std::unique_ptr<ImageDecoder> pixels)
    : backend(std::move(output)), decoder(std::move(pixels)) {
    sprites = std::make_unique<SpriteCache>(*backend, decoder.get());
    sprites->SetRasterPixelsPerUnit(static_cast<float>(backend->OutputHeight()) /
                                    DEFAULT_VIEW_HEIGHT * RASTER_HEADROOM);
    painter = std::make_unique<SpritePainter>(*sprites);
}

RenderSystem::~RenderSystem() {
    // The painter was built on the sprite cache, so it goes first.
    painter.reset();
    sprites.reset();
}

void RenderSystem::SetSkipsUnchangedFrames(bool value) {
    // Asking again while a recorder exists keeps that recorder and what it holds.
    if (value && !recorder) {
        recorder = std::make_unique<FrameRecorder>(*backend);
        painter->SetTarget(recorder.get());
    } else if (!value) {
        // The painter lets go of the recorder before it is destroyed, so it is not left with a
        // dangling pointer.
        painter->SetTarget(nullptr);
        recorder.reset();
    }
}

void RenderSystem::Invalidate() {
    if (recorder) {
        recorder->Invalidate();
    }
}

void RenderSystem::AddScreenLayer(ScreenLayer* layer) {
    if (layer && std::find(screenLayers.begin(), screenLayers.end(), layer) == screenLayers.end()) {
        screenLayers.push_back(layer);
    }
}

void RenderSystem::RemoveScreenLayer(ScreenLayer* layer) {
    std::erase(screenLayers, layer);
}

void RenderSystem::Animate(World& world) {
    float scaled = Time::DeltaTime();
    float real = Time::UnscaledDeltaTime();
    // The lists are copied before any animator steps, because a callback that enables or disables
    // one changes the registry's own list in mid-loop. An animator that joins during the loop is
    // first stepped on the next call.
    animators.clear();
    for (Scene* scene : world.Scenes().LoadedScenes()) {
        if (const RenderRegistry* registry = scene->FindExtension<RenderRegistry>()) {
            animators.insert(animators.end(), registry->Animators().begin(),
                             registry->Animators().end());
        }
    }
    // A state callback may switch other animators off; those are skipped.
    for (Animator* animator : animators) {
        if (animator->IsActiveAndEnabled() && !animator->IsDestroying()) {
            animator->Step(animator->UsesUnscaledTime() ? real : scaled);
        }
    }
}

void RenderSystem::Render(World& world) {
    if (drawsFrames) {
        Draw(world);
        return;
    }
    // With frame drawing off no frame is begun or ended and the cameras are not even gathered, yet
    // the layers still do their own work.
    for (ScreenLayer* layer : screenLayers) {
        layer->UpdateScreen(*backend);
    }
}

void RenderSystem::Draw(World& world) {
    cameras.clear();
    for (Scene* scene : world.Scenes().LoadedScenes()) {
        if (const RenderRegistry* registry = scene->FindExtension<RenderRegistry>()) {
            cameras.insert(cameras.end(), registry->Cameras().begin(), registry->Cameras().end());
        }
    }
    // Lower depths draw first, so higher ones end up on top; equal depths fall back on the
    // instance id.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        return a->Depth() != b->Depth() ? a->Depth() < b->Depth()
                                        : a->InstanceId() < b->InstanceId();
    });
    RenderBackend& target = DrawTarget();
    // The camera at the bottom supplies the fill colour for the whole output; without cameras it
    // is black, and screen layers can still draw.
    target.BeginFrame(cameras.empty() ? Color::Black() : cameras.front()->BackgroundColor());
    drawnRenderers = 0;
    // Sorting a copy leaves the original in the order layers were added, which the stable sort
    // keeps for equal sort orders.
    layersInOrder = screenLayers;
    std::stable_sort(
        layersInOrder.begin(), layersInOrder.end(),
        [](ScreenLayer* a, ScreenLayer* b) { return a->ScreenSortOrder() < b->ScreenSortOrder(); });
    if (target.DiscardsDrawing()) {
        // Nobody sees the frame: only what the layers work out besides drawing is done.
        for (ScreenLayer* layer : layersInOrder) {
            layer->UpdateScreen(target);
        }
    } else {
        DrawFrame(world);
    }
    target.EndFrame();
    ++framesDrawn;
}

void RenderSystem::DrawFrame(World& world) {
    if (!cameras.empty()) {
        RefreshDrawOrder(world);
        // Every renderer is placed once a frame, whatever number of cameras look at it.
        const uint64_t pass = NextPass();
        for (Listed& listed : drawOrder) {
            // The bounds and layer are refreshed every frame, even when the order is reused, since
            // moving an object or changing its layer does not bump a registry's version.
            listed.bounds = listed.renderer->PrepareDraw(pass);
            listed.layer = listed.renderer->GetGameObject().GetLayer();
        }
        for (size_t i = 0; i < cameras.size(); ++i) {
            DrawCamera(*cameras[i], i == 0, pass);
        }
    }
    for (ScreenLayer* layer : layersInOrder) {
        layer->DrawScreen(DrawTarget());
    }
}

void RenderSystem::RefreshDrawOrder(World& world) {
    versionsNow.clear();
    for (Scene* scene : world.Scenes().LoadedScenes()) {
        if (const RenderRegistry* registry = scene->FindExtension<RenderRegistry>()) {
            versionsNow.push_back(registry->Version());
        }
    }
    // No two registries share a version, so equal lists mean the same registries in the same
    // sequence with unchanged contents. Loading or unloading a scene that has a registry changes
    // the list too, which keeps pointers of a departed scene from being reused.
    if (versionsNow == drawOrderVersions) {
        return;
    }
    drawOrderVersions = versionsNow;
    drawOrder.clear();
    for (Scene* scene : world.Scenes().LoadedScenes()) {
        if (const RenderRegistry* registry = scene->FindExtension<RenderRegistry>()) {
            for (Renderer* renderer : registry->Renderers()) {
                // Bounds and layer are placeholders here; DrawFrame fills them in before any
                // camera reads them.
                drawOrder.push_back({renderer, {}, 0});
            }
        }
    }
    // Creation order settles ties, so the order is total and any subset drawn keeps it.
    std::sort(drawOrder.begin(), drawOrder.end(), [](const Listed& x, const Listed& y) {
        const Renderer* a = x.renderer;
        const Renderer* b = y.renderer;
        if (a->SortingLayer() != b->SortingLayer()) {
            return a->SortingLayer() < b->SortingLayer();
        }
        if (a->SortingOrder() != b->SortingOrder()) {
            return a->SortingOrder() < b->SortingOrder();
        }
        return a->InstanceId() < b->InstanceId();
    });
}

void RenderSystem::DrawCamera(Camera& camera, bool first, uint64_t pass) {
    CameraView view = camera.ViewFor(backend->OutputWidth(), backend->OutputHeight());
    // The first camera's colour already filled the output when the frame began. A later camera
    // that clears paints over what earlier ones drew, and one that does not clear draws on top of
    // it.
    if (!first && camera.ClearsBackground()) {
        DrawTarget().FillRect({0.0f, 0.0f, static_cast<float>(view.PixelWidth()),
                               static_cast<float>(view.PixelHeight())},
                              camera.BackgroundColor());
    }
    DrawContext context{DrawTarget(), view, *painter, pass};
    for (const Listed& listed : drawOrder) {
        // Skipping renderers keeps the rest in sorted order, so no camera needs a sort of its own.
        // One seen by two cameras adds two to the count.
        if (camera.SeesLayer(listed.layer) && view.Overlaps(listed.bounds)) {
            listed.renderer->Draw(context);
            ++drawnRenderers;
        }
    }
}

}  // namespace engine
