/*
 * Turns a camera's settings and its object's position and z rotation into a CameraView, which then
 * does the screen, viewport and visibility arithmetic. That view is built afresh on each call, so
 * changes to the transform or the output take effect at once. The output size comes from the
 * world's render system, or from the fallback size when there is none. Enabling joins a
 * RenderRegistry, disabling and destruction leave it, and Main looks cameras up through those
 * registries.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/render/render_registry.h"
#include "engine/render/render_system.h"

namespace engine {

namespace {
const RenderSystem* SystemOf(const Camera& camera) {
    return camera.GetGameObject().GetScene().GetWorld().GetSystem<RenderSystem>();
}
}  // namespace

void Camera::SetOrthographicSize(float worldUnits) {
    // The floor keeps the half height above zero, since the view's scale is found by dividing by
    // it.
    orthographicSize = std::max(worldUnits, 1e-4f);
}

void Camera::SetMinimumHalfWidth(float worldUnits) {
    minimumHalfWidth = std::max(worldUnits, 0.0f);
}

float Camera::HalfHeightFor(int pixelWidth, int pixelHeight) const {
    const float aspect =
        static_cast<float>(std::max(pixelWidth, 1)) / static_cast<float>(std::max(pixelHeight, 1));
    // The quotient is the half height at which the output shows exactly the minimum half width.
    // With size 10, minimum 9 and 540 x 960 pixels, the aspect is 0.5625 and 9 / 0.5625 = 16 wins
    // over 10.
    return std::max(orthographicSize, minimumHalfWidth / aspect);
}

bool Camera::SeesLayer(int layer) const {
    // The range is tested before the shift, because shifting a 32-bit value by a negative count or
    // by 32 or more is undefined.
    return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1u) != 0;
}

int Camera::PixelWidth() const {
    const RenderSystem* system = SystemOf(*this);
    return system ? system->OutputWidth() : fallbackWidth;
}

int Camera::PixelHeight() const {
    const RenderSystem* system = SystemOf(*this);
    return system ? system->OutputHeight() : fallbackHeight;
}

float Camera::Aspect() const {
    return static_cast<float>(PixelWidth()) / static_cast<float>(std::max(PixelHeight(), 1));
}

void Camera::SetFallbackPixelSize(int width, int height) {
    fallbackWidth = std::max(width, 1);
    fallbackHeight = std::max(height, 1);
}

CameraView Camera::View() const {
    return ViewFor(PixelWidth(), PixelHeight());
}

CameraView Camera::ViewFor(int pixelWidth, int pixelHeight) const {
    const Transform& transform = GetTransform();
    return CameraView(transform.Position().XY(), transform.RotationZ(),
                      HalfHeightFor(pixelWidth, pixelHeight), pixelWidth, pixelHeight);
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screenPixels) const {
    return Vec3(View().ScreenToWorld(screenPixels));
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
    return View().WorldToScreen(world.XY());
}

Vec3 Camera::ViewportToWorldPoint(Vec2 viewport) const {
    CameraView view = View();
    // Viewport y grows upward and pixel y downward, hence the flip: on an output 960 high, 0.25
    // becomes pixel 720.
    Vec2 screen{viewport.x * static_cast<float>(view.PixelWidth()),
                (1.0f - viewport.y) * static_cast<float>(view.PixelHeight())};
    return Vec3(view.ScreenToWorld(screen));
}

bool Camera::IsVisible(const Bounds& bounds) const {
    return View().Overlaps(bounds);
}

Camera* Camera::Main() {
    World* world = World::Current();
    if (!world) {
        return nullptr;
    }
    Scene* scenes[] = {world->Scenes().ActiveScene(), &world->Scenes().PersistentScene()};
    for (Scene* scene : scenes) {
        if (!scene) {
            continue;
        }
        if (const RenderRegistry* registry = scene->FindExtension<RenderRegistry>()) {
            if (Camera* camera = registry->FirstCamera()) {
                return camera;
            }
        }
    }
    return nullptr;
}

void Camera::OnEnable() {
    RenderRegistry::Join(this, registry);
}

void Camera::OnDisable() {
    RenderRegistry::Leave(this, registry);
}

Camera::~Camera() {
    // A camera destroyed while still listed would leave a dangling pointer in the registry.
    RenderRegistry::Leave(this, registry);
}

}  // namespace engine
