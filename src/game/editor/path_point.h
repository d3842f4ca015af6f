#pragma once

#include "engine/core/object.h"
#include "game/editor/draggable_ui_object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class UIPathManager;

/// One numbered point of a moving object's path. The origin (index 0) stands on the object and
/// does not move; the others follow the finger or the mouse and have a delete button.
class PathPoint : public DraggableUIObject {
public:
    /// Scene setting: the delete button (absent on the origin).
    engine::Handle<engine::GameObject> deleteButton;
    /// Scene setting: shows the index.
    engine::Handle<engine::Text> indexText;
    /// True for the origin point.
    bool isOrigin = false;
    /// The path editor above the point (found when enabled).
    engine::Handle<UIPathManager> pathManager;

    /// The point last pressed, or empty.
    static engine::Handle<PathPoint> Selected;

    /// The point's place in its path.
    int Index() const { return index; }
    /// Sets the place and shows it.
    void SetIndex(int value);

    void OnEnable() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    /// The delete button: takes the point out of its path.
    void Remove();

private:
    int index = 0;
};
