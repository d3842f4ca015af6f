#include "game/mission/arrows_spawner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/quaternion.h"
#include "engine/core/require.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"
#include "game/core/message_box_state.h"
#include "game/core/object_pooler.h"
#include "game/mission/input_manager.h"
#include "game/mission/mission_events.h"
#include "game/mission/spaceship.h"

void ArrowsSpawner::Start() {
    Instantiated.clear();
    InputManager::OnPositionPress.AddListener(
        [this](engine::Vec2 position) { CheckIfCanInstantiate(position); });
    InputManager::OnPositionChange.AddListener(
        [this](engine::Vec2 position) { InstantiateObject(position); });
}

// The pointer lists are process-wide and outlive the scene; the spawner, their one listener
// in a mission, empties them wholesale when the mission ends, as the ship does with its lists.
void ArrowsSpawner::OnDestroy() {
    InputManager::OnPositionPress.Clear();
    InputManager::OnPositionChange.Clear();
}

void ArrowsSpawner::CheckIfCanInstantiate(engine::Vec2 position) {
    if (canInstantiate) {
        return;
    }
    engine::RaycastHit2D hit = engine::Physics2D::Raycast(position, engine::Vec2::Zero(), 0.0f,
                                                          layers, &GetGameObject().GetScene());
    Spaceship* ship = hit ? hit.collider->GetGameObject().GetComponent<Spaceship>() : nullptr;
    canInstantiate = ship != nullptr && ship->IsValid() && !MessageBoxState::ShowingMessages;
    if (canInstantiate) {
        routeStart = position;
        MissionEvents::OnRouteStarted.Invoke();
    }
}

void ArrowsSpawner::InstantiateObject(engine::Vec2 position) {
    if (!canInstantiate || !IsInView(position)) {
        return;
    }
    if (engine::Vec2::Distance(position, prevPosition) <= spawnDistance) {
        return;
    }
    if (Instantiated.empty()) {
        // The route's first arrow lies under the finger, pointing away from where it began.
        LayArrow(position, position - routeStart);
        return;
    }
    // A fast drag moves the finger far between two movements: the gap is filled along the
    // finger's path with evenly spaced arrows, each still more than spawnDistance from the one
    // before, the last one under the finger, so the route has no holes to fly through.
    const engine::Vec2 from = prevPosition;
    const engine::Vec2 along = position - from;
    const float gap = along.Magnitude();
    const int arrows = std::max(1, static_cast<int>(std::ceil(gap / spawnDistance)) - 1);
    for (int i = 1; i <= arrows; ++i) {
        const engine::Vec2 at =
            i == arrows ? position
                        : from + along * (static_cast<float>(i) / static_cast<float>(arrows));
        if (!LayArrow(at, along)) {
            return;
        }
    }
}

bool ArrowsSpawner::IsInView(engine::Vec2 position) const {
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        return true;
    }
    const engine::Vec3 low = camera->ViewportToWorldPoint({0.0f, 0.0f});
    const engine::Vec3 high = camera->ViewportToWorldPoint({1.0f, 1.0f});
    return position.x >= std::fmin(low.x, high.x) + viewMargin &&
           position.x <= std::fmax(low.x, high.x) - viewMargin &&
           position.y >= std::fmin(low.y, high.y) + viewMargin &&
           position.y <= std::fmax(low.y, high.y) - viewMargin;
}

bool ArrowsSpawner::LayArrow(engine::Vec2 position, engine::Vec2 heading) {
    if (!QV_REQUIRE(ObjectPooler::SharedInstance != nullptr,
                    "the arrows come from the object pool: add an ObjectPooler to the mission "
                    "scene")) {
        return false;
    }
    engine::GameObject* arrow = ObjectPooler::SharedInstance->GetPooledObject(indexInPool);
    if (arrow == nullptr) {
        return false;
    }
    arrow->GetTransform().SetPosition({position.x, position.y, 0.0f});
    // The arrow's tip (its up axis) points along the route.
    const float angle = heading == engine::Vec2::Zero()
                            ? 0.0f
                            : std::atan2(-heading.x, heading.y) * engine::Mathf::RAD_TO_DEG;
    arrow->GetTransform().SetRotation(engine::Quaternion::EulerZ(angle));
    arrow->SetActive(true);
    prevPosition = position;
    Instantiated.push_back(arrow);
    return true;
}

// The list keeps its storage so that a new route lays its arrows without allocating.
void ArrowsSpawner::ResetArrows() {
    Instantiated.clear();
}

void ArrowsSpawner::CancelInstantiation() {
    const bool wasDrawing = canInstantiate;
    canInstantiate = false;
    for (engine::GameObject* arrow : Instantiated) {
        arrow->SetActive(false);
    }
    Instantiated.clear();
    if (wasDrawing) {
        MissionEvents::OnRouteCancelled.Invoke();
    }
}

engine::Routine ArrowsSpawner::StartClearingArrows() {
    std::vector<engine::GameObject*> ahead;
    for (engine::GameObject* arrow : Instantiated) {
        if (arrow->ActiveInHierarchy()) {
            ahead.push_back(arrow);
        }
    }
    for (engine::GameObject* arrow : ahead) {
        arrow->SetActive(false);
        co_await engine::Seconds{CLEAR_ARROWS_TIME};
    }
}
