#include "engine/render/render_system.h"

#include <algorithm>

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
constexpr float RASTER_HEADROOM = 2.0f;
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
    painter.reset();
    sprites.reset();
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
    cameras.clear();
    for (Scene* scene : world.Scenes().LoadedScenes()) {
        if (const RenderRegistry* registry = scene->FindExtension<RenderRegistry>()) {
            cameras.insert(cameras.end(), registry->Cameras().begin(), registry->Cameras().end());
        }
    }
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        return a->Depth() != b->Depth() ? a->Depth() < b->Depth()
                                        : a->InstanceId() < b->InstanceId();
    });
    backend->BeginFrame(cameras.empty() ? Color::Black() : cameras.front()->BackgroundColor());
    drawnRenderers = 0;
    for (size_t i = 0; i < cameras.size(); ++i) {
        DrawCamera(world, *cameras[i], i == 0);
    }
    layersInOrder = screenLayers;
    std::stable_sort(
        layersInOrder.begin(), layersInOrder.end(),
        [](ScreenLayer* a, ScreenLayer* b) { return a->ScreenSortOrder() < b->ScreenSortOrder(); });
    for (ScreenLayer* layer : layersInOrder) {
        layer->DrawScreen(*backend);
    }
    backend->EndFrame();
    ++framesDrawn;
}

void RenderSystem::DrawCamera(World& world, Camera& camera, bool first) {
    CameraView view = camera.ViewFor(backend->OutputWidth(), backend->OutputHeight());
    if (!first && camera.ClearsBackground()) {
        backend->FillRect({0.0f, 0.0f, static_cast<float>(view.PixelWidth()),
                           static_cast<float>(view.PixelHeight())},
                          camera.BackgroundColor());
    }
    visible.clear();
    for (Scene* scene : world.Scenes().LoadedScenes()) {
        const RenderRegistry* registry = scene->FindExtension<RenderRegistry>();
        if (!registry) {
            continue;
        }
        for (Renderer* renderer : registry->Renderers()) {
            if (camera.SeesLayer(renderer->GetGameObject().GetLayer()) &&
                view.Overlaps(renderer->GetBounds())) {
                visible.push_back(renderer);
            }
        }
    }
    std::sort(visible.begin(), visible.end(), [](const Renderer* a, const Renderer* b) {
        if (a->SortingLayer() != b->SortingLayer()) {
            return a->SortingLayer() < b->SortingLayer();
        }
        if (a->SortingOrder() != b->SortingOrder()) {
            return a->SortingOrder() < b->SortingOrder();
        }
        return a->InstanceId() < b->InstanceId();
    });
    DrawContext context{*backend, view, *painter};
    for (Renderer* renderer : visible) {
        renderer->Draw(context);
    }
    drawnRenderers += static_cast<int>(visible.size());
}

}  // namespace engine
