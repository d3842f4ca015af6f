/*
 * Lets one path point be pressed, dragged and removed: a press makes it the shared Selected point,
 * the origin ignores drags, and the end of a drag stores the world position.
 */
#include "game/editor/path_point.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "game/editor/ui_path_manager.h"

engine::Handle<PathPoint> PathPoint::Selected;

void PathPoint::SetIndex(int value) {
    index = value;
    if (engine::Text* text = indexText.Get()) {
        text->SetText(std::to_string(value));
    }
}

void PathPoint::OnEnable() {
    pathManager = GetGameObject().GetComponentInParent<UIPathManager>();
}

void PathPoint::OnPointerDown(engine::PointerEventData& eventData) {
    (void)eventData;
    Selected = this;
}

void PathPoint::OnDrag(engine::PointerEventData& eventData) {
    if (!isOrigin) {
        DraggableUIObject::OnDrag(eventData);
    }
}

void PathPoint::OnEndDrag(engine::PointerEventData& eventData) {
    (void)eventData;
    worldPosition = ScreenToWorld();
}

void PathPoint::Remove() {
    // Empty when OnEnable found no manager above the point; the request is then dropped.
    if (UIPathManager* manager = pathManager.Get()) {
        manager->RemovePathPoint(*this);
    }
}
