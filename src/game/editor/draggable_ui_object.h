#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/vec2.h"
#include "engine/ui/i_begin_drag_handler.h"
#include "engine/ui/i_drag_handler.h"
#include "engine/ui/i_end_drag_handler.h"
#include "engine/ui/i_pointer_down_handler.h"

namespace engine {
class Camera;
class Canvas;
class RectTransform;
}  // namespace engine

/// An interface element the player drags with the finger or the mouse (the editor's objects
/// and path points). It sits on the canvas at a screen position and keeps the world position
/// it stands for, which is what the level stores.
class DraggableUIObject : public engine::Component,
                          public engine::IPointerDownHandler,
                          public engine::IBeginDragHandler,
                          public engine::IDragHandler,
                          public engine::IEndDragHandler {
public:
    /// The world position the element stands for, world units.
    engine::Vec2 worldPosition;
    /// The camera that maps world and screen (the main camera unless set).
    engine::Handle<engine::Camera> mainCamera;
    /// The interface canvas above the element.
    engine::Handle<engine::Canvas> canvas;

    /// The world position, world units.
    engine::Vec2 Position() const { return worldPosition; }
    /// Moves the element to the screen point of a world position and keeps that position.
    void SetPosition(engine::Vec2 world);

    /// Finds the canvas and the main camera.
    void Awake() override;
    /// Nothing in the base.
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    /// Moves the element with the pointer.
    void OnDrag(engine::PointerEventData& eventData) override;
    /// Nothing in the base.
    void OnEndDrag(engine::PointerEventData& eventData) override;
    /// Nothing in the base.
    void OnPointerDown(engine::PointerEventData& eventData) override;

    /// The world point under the element's pivot, through the camera.
    engine::Vec2 ScreenToWorld() const;
    /// The camera in use, or null.
    engine::Camera* GetCamera() const;

protected:
    /// Moves `rect` by the pointer's movement in canvas units.
    static void MoveBy(engine::RectTransform& rect, const engine::PointerEventData& eventData);
};
