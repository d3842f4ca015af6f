#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/vec2.h"

namespace engine {
class GameObject;
class Template;
}  // namespace engine

class EditorObject;
class PathPoint;

/// The path editor: a moving object's route as a numbered chain of draggable points that
/// starts at the object itself. Each object with a path owns one holder of points under this
/// panel, named after its id, shown while its path is edited.
class UIPathManager : public engine::Component {
public:
    /// Where the add button puts a new point, world units.
    static constexpr engine::Vec2 NEW_POINT_POSITION{0.0f, 0.5f};

    /// Scene setting: an ordinary point (with its delete button).
    const engine::Template* pathPointTemplate = nullptr;
    /// Scene setting: the origin point.
    const engine::Template* pathPointOriginTemplate = nullptr;
    /// Scene setting: the notice that no more points can be added, or empty.
    engine::Handle<engine::GameObject> panelMaxPositions;
    /// Scene setting: the tools (add and done), shown while a path is edited, or empty.
    engine::Handle<engine::GameObject> toolbar;
    /// Scene setting: strength of a new point's punch.
    engine::Vec2 punchScale{0.4f, 0.4f};
    /// Scene setting: seconds of that punch.
    float punchDuration = 0.3f;
    /// The object whose path is edited.
    engine::Handle<EditorObject> activeObj;
    /// The holder of `activeObj`'s points.
    engine::Handle<engine::GameObject> pathPointsWrapper;
    /// Points allowed per object, the origin included.
    int maxPathPoints = 1;

    /// Takes the limit from the editor configuration.
    void Awake() override;

    /// Opens the path of the selected object (the panel's show action); nothing without one.
    void Open();
    /// Ends the editing: the holder and the tools are hidden.
    void Close();
    /// True while a path is edited.
    bool IsOpen() const;
    /// Makes `obj` the edited object: its holder is shown with the origin on the object, or
    /// a new holder with an origin is made.
    void InitializePathPoints(EditorObject& obj);
    /// Adds a point at a world position unless the path is full (then the notice shows);
    /// returns the point or null.
    PathPoint* AddPathPointAtPosition(engine::Vec2 position, bool animate = false);
    /// The add button: a point at NEW_POINT_POSITION, with a punch.
    void AddPathPoint();
    /// Destroys a point and numbers the rest again.
    void RemovePathPoint(PathPoint& pathPoint);
    /// The done button: hides the holder (its points stay).
    void SavePath();
    /// Numbers the points of the holder 0, 1, 2, ... in order.
    void CountPathPoints();
    /// A new holder named `wrapperName` under the panel.
    engine::GameObject* CreateNewPathPointsWrapper(const std::string& wrapperName);
    /// Adds the origin point on the edited object.
    void AddOriginPathPoint();
};
