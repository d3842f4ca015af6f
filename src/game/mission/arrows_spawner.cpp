#include "game/mission/arrows_spawner.h"

#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "game/mission/input_manager.h"
#include "game/mission/mission_events.h"
#include "game/mission/object_pooler.h"
#include "game/mission/spaceship.h"
#include "game/progress/message_box.h"

void ArrowsSpawner::Start() {
    Instantiated.clear();
    InputManager::OnPositionPress.AddListener(
        [this](engine::Vec2 position) { CheckIfCanInstantiate(position); });
    InputManager::OnPositionChange.AddListener(
        [this](engine::Vec2 position) { InstantiateObject(position); });
}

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
    canInstantiate = ship != nullptr && ship->IsValid() && !MessageBox::ShowingMessages;
    if (canInstantiate) {
        MissionEvents::OnRouteStarted.Invoke();
    }
}

void ArrowsSpawner::InstantiateObject(engine::Vec2 position) {
    if (!canInstantiate) {
        return;
    }
    if (engine::Vec2::Distance(position, prevPosition) <= spawnDistance) {
        return;
    }
    if (ObjectPooler::SharedInstance == nullptr) {
        return;
    }
    engine::GameObject* arrow = ObjectPooler::SharedInstance->GetPooledObject(indexInPool);
    if (arrow == nullptr) {
        return;
    }
    arrow->GetTransform().SetPosition({position.x, position.y, 0.0f});
    arrow->SetActive(true);
    prevPosition = position;
    Instantiated.push_back(arrow);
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
