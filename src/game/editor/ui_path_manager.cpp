/*
 * Edits the path of the selected editor object as a row of point objects under a wrapper that
 * belongs to that object. Open shows the toolbar and either brings back the object's wrapper or
 * makes one with an origin point; activeObj and pathPointsWrapper then tell the other methods what
 * they work on. Points are added up to a limit and numbered in order from the origin at 0. Close
 * hides the wrapper and the toolbar but keeps the points for the next opening.
 */
#include "game/editor/ui_path_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/rect_transform.h"
#include "game/core/data_manager.h"
#include "game/editor/editor_object.h"
#include "game/editor/path_point.h"

void UIPathManager::Awake() {
    // The extra one is for the origin point, which counts among the object's points: a configured
    // maximum of 5 allows 6 in total.
    maxPathPoints = DataManager::GameData.editor.pathPointsMax + 1;
}

void UIPathManager::Open() {
    EditorObject* selected = EditorObject::Selected.Get();
    if (selected == nullptr) {
        return;
    }
    if (engine::GameObject* tools = toolbar.Get()) {
        tools->SetActive(true);
    }
    InitializePathPoints(*selected);
}

void UIPathManager::Close() {
    SavePath();
    if (engine::GameObject* tools = toolbar.Get()) {
        tools->SetActive(false);
    }
}

// The toolbar's active flag is the open state; no separate flag is kept, so a manager without a
// toolbar always reads as closed.
bool UIPathManager::IsOpen() const {
    const engine::GameObject* tools = toolbar.Get();
    return tools != nullptr && tools->ActiveSelf();
}

void UIPathManager::InitializePathPoints(EditorObject& obj) {
    activeObj = &obj;
    if (engine::GameObject* wrapper = obj.PathPointsWrapper()) {
        pathPointsWrapper = wrapper;
        std::vector<PathPoint*> points = obj.GetPathPoints();
        if (!points.empty()) {
            // The object may have been moved since its path was last open, so the first point is
            // put back on it.
            points.front()->SetPosition(obj.Position());
        }
        wrapper->SetActive(true);
        return;
    }
    engine::GameObject* wrapper = CreateNewPathPointsWrapper(obj.objectId);
    pathPointsWrapper = wrapper;
    obj.SetPathPointsWrapper(wrapper);
    // Relies on activeObj and pathPointsWrapper, both set above; without either it would add
    // nothing.
    AddOriginPathPoint();
}

engine::GameObject* UIPathManager::CreateNewPathPointsWrapper(const std::string& wrapperName) {
    engine::GameObject* wrapper =
        GetGameObject().GetScene().CreateGameObject(wrapperName, &GetGameObject());
    auto* rect = wrapper->AddComponent<engine::RectTransform>();
    // Stretched, at position zero and at scale one, the wrapper adds no offset or scaling of its
    // own to the points placed inside it.
    rect->Stretch();
    wrapper->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    wrapper->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    return wrapper;
}

void UIPathManager::AddOriginPathPoint() {
    engine::GameObject* wrapper = pathPointsWrapper.Get();
    EditorObject* obj = activeObj.Get();
    if (wrapper == nullptr || obj == nullptr || pathPointOriginTemplate == nullptr) {
        return;
    }
    engine::GameObject* made =
        pathPointOriginTemplate->Instantiate(GetGameObject().GetScene(), wrapper);
    auto* point = made->GetComponent<PathPoint>();
    point->SetPosition(obj->Position());
    point->SetIndex(0);
    point->isOrigin = true;
}

// Returns null when there is no active object, wrapper or template, and also at the limit, where
// it shows the notice panel as well. Callers use the result to tell whether a point was added.
PathPoint* UIPathManager::AddPathPointAtPosition(engine::Vec2 position, bool animate) {
    EditorObject* obj = activeObj.Get();
    engine::GameObject* wrapper = pathPointsWrapper.Get();
    if (obj == nullptr || wrapper == nullptr || pathPointTemplate == nullptr) {
        return nullptr;
    }
    // Counted before the new point is made, so it doubles as that point's index: with the origin
    // and two points present, the new one gets 3.
    const int n = static_cast<int>(obj->GetPathPoints().size());
    if (n >= maxPathPoints) {
        if (engine::GameObject* notice = panelMaxPositions.Get()) {
            notice->SetActive(true);
        }
        return nullptr;
    }
    engine::GameObject* made = pathPointTemplate->Instantiate(GetGameObject().GetScene(), wrapper);
    auto* point = made->GetComponent<PathPoint>();
    point->SetPosition(position);
    if (animate) {
        if (engine::TweenSystem* tweens = engine::TweenSystem::Current()) {
            tweens->PunchScale(made, {punchScale.x, punchScale.y, 0.0f}, punchDuration);
        }
    }
    point->SetIndex(n);
    return point;
}

void UIPathManager::AddPathPoint() {
    // Drawing a point is the player choosing a path: the control panel shows it turned on.
    if (AddPathPointAtPosition(NEW_POINT_POSITION, true) != nullptr) {
        // Reached only when a point was really added, so a press refused at the limit leaves the
        // loop setting as it was.
        if (EditorObject* obj = activeObj.Get(); obj != nullptr && obj->LevelObjectData()) {
            obj->LevelObjectData()->translation.loop = true;
        }
    }
}

void UIPathManager::RemovePathPoint(PathPoint& pathPoint) {
    engine::GameObject::Destroy(&pathPoint.GetGameObject());
    // Renumbering matters because the next added point takes the current count as its index, which
    // could repeat one in use if a gap were left.
    CountPathPoints();
}

// Hides the points and the limit notice without copying anything into the level data; the path
// itself lives on as the points under the object's wrapper.
void UIPathManager::SavePath() {
    if (engine::GameObject* wrapper = pathPointsWrapper.Get()) {
        wrapper->SetActive(false);
    }
    if (engine::GameObject* notice = panelMaxPositions.Get()) {
        notice->SetActive(false);
    }
}

void UIPathManager::CountPathPoints() {
    EditorObject* obj = activeObj.Get();
    if (obj == nullptr) {
        return;
    }
    // Indexes follow list order, so 0, 1, 3 become 0, 1, 2, and the first point in the list gets
    // 0.
    int index = 0;
    for (PathPoint* point : obj->GetPathPoints()) {
        point->SetIndex(index++);
    }
}
