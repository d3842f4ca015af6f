/*
 * Keeps a canvas element together with the world position it stands for, using a camera to map
 * between the two. SetPosition goes from world to screen and stores the position, while
 * ScreenToWorld works out the world point from the element's present place. A drag goes through
 * OnDrag to MoveBy and changes only the rectangle, so worldPosition keeps its old value until it
 * is set again.
 */
#include "game/editor/draggable_ui_object.h"

#include "engine/core/game_object.h"
#include "engine/core/vec3.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"

void DraggableUIObject::Awake() {
    if (auto* rect = GetGameObject().GetComponent<engine::RectTransform>()) {
        canvas = rect->RootCanvas();
    }
    if (!mainCamera) {
        mainCamera = engine::Camera::Main();
    }
}

engine::Camera* DraggableUIObject::GetCamera() const {
    if (engine::Camera* own = mainCamera.Get()) {
        return own;
    }
    return engine::Camera::Main();
}

void DraggableUIObject::SetPosition(engine::Vec2 world) {
    // Stored before the camera is looked up, so the position is kept even when there is no camera
    // or rectangle to move.
    worldPosition = world;
    engine::Camera* camera = GetCamera();
    auto* rect = GetGameObject().GetComponent<engine::RectTransform>();
    if (camera != nullptr && rect != nullptr) {
        rect->SetScreenPosition(camera->WorldToScreenPoint({world.x, world.y, 0.0f}));
    }
}

engine::Vec2 DraggableUIObject::ScreenToWorld() const {
    engine::Camera* camera = GetCamera();
    auto* rect = GetGameObject().GetComponent<engine::RectTransform>();
    if (camera == nullptr || rect == nullptr) {
        // Without a camera or rectangle the last stored position is the answer.
        return worldPosition;
    }
    const engine::Vec3 world = camera->ScreenToWorldPoint(rect->ScreenPosition());
    return {world.x, world.y};
}

void DraggableUIObject::OnBeginDrag(engine::PointerEventData& eventData) {
    (void)eventData;
}

void DraggableUIObject::OnDrag(engine::PointerEventData& eventData) {
    if (auto* rect = GetGameObject().GetComponent<engine::RectTransform>()) {
        MoveBy(*rect, eventData);
    }
}

void DraggableUIObject::OnEndDrag(engine::PointerEventData& eventData) {
    (void)eventData;
}

void DraggableUIObject::OnPointerDown(engine::PointerEventData& eventData) {
    (void)eventData;
}

void DraggableUIObject::MoveBy(engine::RectTransform& rect,
                               const engine::PointerEventData& eventData) {
    rect.SetAnchoredPosition(rect.AnchoredPosition() + eventData.canvasDelta);
}
