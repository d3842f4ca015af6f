#include "game/mission/spaceship.h"

#include <algorithm>
#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/quaternion.h"
#include "engine/core/require.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_system.h"
#include "game/auth/auth_manager.h"
#include "game/core/logging.h"
#include "game/core/object_pooler.h"
#include "game/core/utils.h"
#include "game/mission/arrows_spawner.h"
#include "game/mission/fuel_controller.h"
#include "game/mission/game_manager.h"
#include "game/mission/i_bonus_consumer.h"
#include "game/mission/i_timed_bonus.h"
#include "game/mission/input_manager.h"
#include "game/mission/mission_events.h"
#include "game/objects/gate.h"
#include "game/objects/i_obstacle.h"
#include "game/objects/planet.h"
#include "game/objects/sentinel.h"
#include "game/presentation/audio_manager.h"

namespace {

constexpr const char* RESET_CALL = "ResetSpaceship";
constexpr const char* DECIDE_CALL = "CheckMissionCompletion";
// The layer of the sentinels' view cones.
constexpr const char* VIEW_LAYER = "View";

constexpr float ENTRY_ARRIVAL_DISTANCE = 0.1f;
constexpr float ENTRY_SPEED_FACTOR = 2.0f;
constexpr float TURN_RATE = 3.0f;
constexpr int CRASH_SORTING_ORDER = 1;

bool HasObstacle(const engine::GameObject& object) {
    for (const auto& component : object.Components()) {
        if (dynamic_cast<const IObstacle*>(component.get()) != nullptr) {
            return true;
        }
    }
    return false;
}

}  // namespace

void Spaceship::Awake() {
    GameEntity::Awake();
    initialSortingOrder = spriteRenderer ? spriteRenderer->SortingOrder() : 0;
    arrowsSpawner = GetGameObject().GetScene().FindObjectOfType<ArrowsSpawner>(true);
    OnStartMoving.AddListener([this] { HandleStartMoving(); });
    OnFinishMoving.AddListener([this] { HandleFinishMoving(); });
    OnObstacleCollision.AddListener([this] { HandleCrash(); });
    OnTargetReached.AddListener([this] { HandleLanding(); });
}

void Spaceship::Start() {
    InputManager::OnRelease.AddListener([this] { ClearArrows(); });
    Planet::OnValidTrigger.AddListener([this](Arrow* arrow) { MoveTowardsArrows(arrow); });
    GameManager::OnLevelObjectsLoaded.AddListener([this] { InitializeSpaceship(); });
    ResetSpaceship();
}

// The ship empties these process-wide lists wholesale when the mission ends, taking every
// other listener with it: GameManager::OnLevelObjectsLoaded also holds the controller's
// start-screen handler, which is why that one is guarded by WhileAlive (game_manager.cpp)
// and never relies on being removed here.
void Spaceship::OnDestroy() {
    InputManager::OnRelease.Clear();
    Planet::OnValidTrigger.Clear();
    GameManager::OnLevelObjectsLoaded.Clear();
    OnTargetReached.Clear();
}

void Spaceship::InitializeData(const Quorvell::Data::SpaceshipData& data) {
    if (!data.scale.empty()) {
        const float x = data.scale[0];
        const float y = data.scale.size() > 1 ? data.scale[1] : data.scale[0];
        GetTransform().SetLocalScale({x, y, 1.0f});
    }
    Lives = GameManager::LandingsMax();
    Speed = data.speed;
    initialMove = data.initialMove;
    targetDistance = data.targetDistance;
    if (data.startingPosition.size() >= 2) {
        startingPosition = {data.startingPosition[0], data.startingPosition[1]};
    }
    fuelPercentageBonusgOnLanding = data.fuel.fuelOnLanding;
    if (fuelController != nullptr) {
        fuelController->fuelTotal = data.fuel.total;
        fuelController->fuelConsumption = data.fuel.consumption;
        fuelController->lowLevel = data.fuel.lowLevel;
    }
    if (bonusConsumer != nullptr) {
        bonusConsumer->InitializeData();
    }
}

void Spaceship::InitializeSpaceship() {
    if (GetGameObject().ActiveInHierarchy()) {
        entering = StartRoutine(StartEnterSpaceship());
    }
}

void Spaceship::SetColliderStartOffset(bool applied) {
    // The waiting shift is applied once and taken back once, however a ship ends.
    if (collider2D == nullptr || applied == startOffsetApplied) {
        return;
    }
    startOffsetApplied = applied;
    collider2D->SetOffset(applied ? collider2D->Offset() + colliderStartOffset
                                  : collider2D->Offset() - colliderStartOffset);
}

void Spaceship::ResetSpaceship() {
    if (collider2D != nullptr) {
        collider2D->SetIsTrigger(true);
    }
    SetColliderStartOffset(true);
    if (rigidbody != nullptr) {
        rigidbody->SetAngularVelocity(0.0f);
        rigidbody->SetVelocity(engine::Vec2::Zero());
    }
    GetTransform().SetPosition({startingPosition.x, startingPosition.y, 0.0f});
    GetTransform().SetRotation(engine::Quaternion::Identity());
    // A shrink still running from the last ship must not carry on into this one.
    if (auto* tweens = engine::TweenSystem::Current()) {
        tweens->KillAll(&GetGameObject());
    }
    AnimateScale(originalScale, 0.0f);
    if (spriteRenderer != nullptr) {
        spriteRenderer->SetSortingOrder(initialSortingOrder);
    }
    if (arrowsSpawner != nullptr) {
        arrowsSpawner->ResetArrows();
    }
    steps = 0;
    IsMoving = false;
    ++resets;
    GetGameObject().SetActive(true);
    entering = StartRoutine(StartEnterSpaceship());
}

engine::Routine Spaceship::StartEnterSpaceship() {
    const engine::Vec2 destination{0.0f, startingPosition.y + initialMove};
    while (true) {
        engine::Vec3 position = GetTransform().Position();
        engine::Vec2 here{position.x, position.y};
        if (engine::Vec2::Distance(here, destination) <= ENTRY_ARRIVAL_DISTANCE) {
            co_return;
        }
        engine::Vec2 next = engine::Vec2::MoveTowards(
            here, destination, ENTRY_SPEED_FACTOR * Speed * engine::Time::DeltaTime());
        GetTransform().SetPosition({next.x, next.y, position.z});
        co_await engine::NextFrame{};
    }
}

void Spaceship::MoveTowardsArrows(Arrow* arrow) {
    (void)arrow;
    // Two arrows can reach the planet in the same physics step; only the first one starts
    // the flight, a second flight routine would skip arrows and land twice.
    if (IsMoving || !isAlive) {
        return;
    }
    // The ship flies the route the spawner laid; without one there is nothing to fly, and a
    // flight would count a landing on an empty route.
    if (!QV_REQUIRE(
            arrowsSpawner != nullptr,
            "the ship flies the arrows of an ArrowsSpawner: add one to the mission scene")) {
        return;
    }
    if (fuelController == nullptr || fuelController->Fuel() > 0.0f) {
        rayHit = false;
        OnStartMoving.Invoke();
        if (arrowsSpawner != nullptr) {
            arrowsSpawner->SetCanInstantiate(false);
        }
        StartRoutine(StartMoving());
    } else {
        // The route ends here: arrows laid on after it would each cost one more ship.
        if (arrowsSpawner != nullptr) {
            arrowsSpawner->SetCanInstantiate(false);
        }
        DestroyFor(MissionEvents::CAUSE_EMPTY_TANK);
    }
}

void Spaceship::DestroyFor(const char* cause) {
    pendingCause = cause;
    DestroyEntity();
}

engine::Routine Spaceship::StartMoving() {
    // Each frame the ship covers its whole frame's distance: what is left after reaching an
    // arrow carries on towards the next one, so a route takes the same time at any frame rate.
    // An arrow counts as reached on the rim of its reach (targetDistance), where the ship turns
    // to the next one.
    while (true) {
        const size_t count = arrowsSpawner != nullptr ? arrowsSpawner->Instantiated.size() : 0;
        if (steps >= static_cast<int>(count)) {
            OnTargetReached.Invoke();
            co_return;
        }
        float budget = Speed * SpeedMultiplier * engine::Time::DeltaTime();
        engine::Vec3 position = GetTransform().Position();
        engine::Vec2 here{position.x, position.y};
        engine::GameObject* target = nullptr;
        while (steps < static_cast<int>(count)) {
            target = arrowsSpawner->Instantiated[static_cast<size_t>(steps)];
            const engine::Vec3 goal = target->GetTransform().Position();
            const engine::Vec2 there{goal.x, goal.y};
            const float distance = engine::Vec2::Distance(here, there);
            if (distance > targetDistance) {
                const float toRim = distance - targetDistance;
                if (budget < toRim) {
                    here = engine::Vec2::MoveTowards(here, there, budget);
                    break;
                }
                here = engine::Vec2::MoveTowards(here, there, toRim);
                budget -= toRim;
            }
            steps += 1;
            target->SetActive(false);
            target = nullptr;
        }
        GetTransform().SetPosition({here.x, here.y, position.z});
        if (target != nullptr) {
            const engine::Vec3 goal = target->GetTransform().Position();
            Direction = {goal.x - here.x, goal.y - here.y, 0.0f};
            const float angle = std::atan2(-Direction.x, Direction.y) * engine::Mathf::RAD_TO_DEG;
            GetTransform().SetRotation(engine::Quaternion::Lerp(
                GetTransform().Rotation(), engine::Quaternion::EulerZ(angle),
                TURN_RATE * engine::Time::DeltaTime()));
        }
        co_await engine::NextFrame{};
    }
}

void Spaceship::HandleStartMoving() {
    IsMoving = true;
    if (collider2D != nullptr) {
        collider2D->SetIsTrigger(false);
    }
    SetColliderStartOffset(false);
    if (fire != nullptr) {
        fire->SetActive(true);
    }
    PlayAudio();
}

void Spaceship::HandleFinishMoving() {
    IsMoving = false;
    if (fire != nullptr) {
        fire->SetActive(false);
    }
    StopAudio();
}

void Spaceship::HandleCrash() {
    TriggerExplosion();
    if (spriteRenderer != nullptr) {
        spriteRenderer->SetSortingOrder(CRASH_SORTING_ORDER);
    }
    AnimateScale(engine::Vec2::Zero(), CRASH_SHRINK_TIME);
}

void Spaceship::HandleLanding() {
    if (fuelController != nullptr) {
        // The landed ship is put away once refuelled, unless a slow refuel has outlasted the
        // wait and the next ship is already back on the launch point.
        const int landedShip = resets;
        fuelController->IncreaseByPercentage(fuelPercentageBonusgOnLanding, [this, landedShip] {
            if (resets == landedShip) {
                GetGameObject().SetActive(false);
            }
        });
    }
    OnFinishMoving.Invoke();
    if (GameManager* manager = GameManager::Running()) {
        manager->landings += 1;
    }
    AnimateScale(engine::Vec2::Zero(), LANDING_SHRINK_TIME);
    RespawnEntity(RESET_WAIT_TIME_ONSUCCESS);
}

void Spaceship::AnimateScale(engine::Vec2 to, float duration) {
    if (auto* tweens = engine::TweenSystem::Current()) {
        tweens->Scale(&GetGameObject(), {to.x, to.y, 1.0f}, duration);
    } else {
        GetTransform().SetLocalScale({to.x, to.y, 1.0f});
    }
}

void Spaceship::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!isAlive || !IsMoving) {
        return;
    }
    engine::GameObject& object = other.GetGameObject();
    if (object.GetComponent<Planet>() != nullptr) {
        AudioManager::PlaySound("land");
        Logging::Log("Planet reached!");
    }
    if (collider2D != nullptr && collider2D->IsTrigger()) {
        return;
    }
    if (engine::PhysicsSettings::Current().LayerName(object.GetLayer()) != VIEW_LAYER) {
        return;
    }
    Sentinel* sentinel = object.GetComponentInParent<Sentinel>();
    if (sentinel != nullptr && !IsInvisible) {
        Logging::Log("I saw you!");
        sentinel->TriggerAlert();
        DestroyFor(MissionEvents::CAUSE_SENTINEL);
    }
}

void Spaceship::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!isAlive || isInvincible || !IsMoving || collision.gameObject == nullptr) {
        return;
    }
    if (HasObstacle(*collision.gameObject)) {
        Logging::Log("You collided with: " + collision.gameObject->GetName());
        OnObstacleCollision.Invoke();
        DestroyFor(MissionEvents::CAUSE_OBSTACLE);
    }
}

void Spaceship::ClearArrows() {
    if (steps == 0 && !IsMoving && arrowsSpawner != nullptr) {
        arrowsSpawner->CancelInstantiation();
    }
}

bool Spaceship::IsValid() const {
    // A ship waiting for its reset is already alive again, but a route drawn now would be
    // cut short by the reset.
    return !IsMoving && isAlive && Lives > 0 && !IsInvoking(RESET_CALL);
}

void Spaceship::GotHitBy(engine::Object* obj) {
    if (!isAlive || rayHit || !IsMoving) {
        return;
    }
    rayHit = true;
    auto* hitter = dynamic_cast<engine::GameObject*>(obj);
    Logging::Log(std::string("Spaceship hit by ") + (hitter ? hitter->GetName() : "?") + "!");
    // The gate's beam: the gate raises its alert and the ship bursts at once.
    const bool solid = collider2D == nullptr || !collider2D->IsTrigger();
    if (solid && hitter != nullptr) {
        if (Gate* gate = hitter->GetComponentInChildren<Gate>(true)) {
            gate->TriggerAlert();
            TriggerExplosion();
            AnimateScale(engine::Vec2::Zero(), LASER_SHRINK_TIME);
        }
    }
    DestroyFor(MissionEvents::CAUSE_LASER);
}

void Spaceship::TriggerExplosion() {
    if (ObjectPooler::SharedInstance == nullptr || explosionPoolIndex < 0) {
        return;
    }
    if (engine::GameObject* explosion =
            ObjectPooler::SharedInstance->GetPooledObject(explosionPoolIndex)) {
        explosion->GetTransform().SetPosition(GetTransform().Position());
        explosion->SetActive(true);
    }
}

void Spaceship::DisableAllBonuses() {
    for (const auto& component : GetGameObject().Components()) {
        auto* bonus = dynamic_cast<ITimedBonus*>(component.get());
        if (bonus != nullptr && bonus->Enabled()) {
            bonus->Disable();
        }
    }
}

void Spaceship::MergeEquippedBonuses(const std::map<std::string, int>& equipped,
                                     std::vector<Quorvell::Data::BonusData>& userBonuses) {
    for (const auto& [id, quantity] : equipped) {
        const std::string& wanted = id;  // clang 14 lambdas cannot capture a structured binding
        auto found =
            std::find_if(userBonuses.begin(), userBonuses.end(),
                         [&wanted](const Quorvell::Data::BonusData& b) { return b.id == wanted; });
        if (found == userBonuses.end()) {
            if (quantity > 0) {
                userBonuses.emplace_back(id, quantity);
            }
        } else if (quantity <= 0) {
            userBonuses.erase(found);
        } else {
            found->quantity = quantity;
        }
    }
}

void Spaceship::UpdateUserBonuses() {
    if (bonusConsumer != nullptr) {
        MergeEquippedBonuses(bonusConsumer->EquippedBonuses(),
                             AuthManager::CurrentUser.bonusesEquipped);
    }
}

void Spaceship::DestroyEntity() {
    // A loss the ship did not name itself comes from the fuel tank running dry.
    destroyCause = pendingCause != nullptr ? pendingCause : MissionEvents::CAUSE_FUEL;
    pendingCause = nullptr;
    GameEntity::DestroyEntity();
    MissionEvents::OnShipDestroyed.Invoke(destroyCause);
    if (collider2D != nullptr) {
        collider2D->SetIsTrigger(true);
    }
    StopAllRoutines();
    ShowLoss(destroyCause);
    // The clearing runs on the spawner, not on the ship: the next ship's loss stops the ship's
    // routines and its landing puts the ship away, and the arrows of this route must go anyway.
    if (arrowsSpawner != nullptr && arrowsSpawner->GetGameObject().ActiveInHierarchy()) {
        arrowsSpawner->StartRoutine(arrowsSpawner->StartClearingArrows());
    }
    OnFinishMoving.Invoke();
    RespawnEntity(RESET_WAIT_TIME_ONFAIL);
}

void Spaceship::RespawnEntity(float time) {
    DisableAllBonuses();
    if (!GameManager::FromEditor) {
        Lives -= 1;
    }
    if (Lives > 0) {
        GameEntity::RespawnEntity(time);
        Invoke(RESET_CALL, time, [this] { ResetSpaceship(); });
        return;
    }
    if (Utils::IsTrainingCompleted()) {
        UpdateUserBonuses();
    }
    const auto decide = [] {
        if (GameManager* manager = GameManager::Running()) {
            manager->CheckMissionCompletion();
        }
    };
    // The last ship's explosion plays out before the outcome covers the field.
    if (!isAlive) {
        Invoke(DECIDE_CALL, LAST_LOSS_WAIT_TIME, decide);
    } else {
        decide();
    }
}

void Spaceship::ShowLoss(const std::string& cause) {
    // A crash and a beam show their own burst (HandleCrash, GotHitBy); a ship seen by a
    // sentinel or left without fuel bursts here instead of just standing still.
    if (cause == MissionEvents::CAUSE_SENTINEL || cause == MissionEvents::CAUSE_FUEL ||
        cause == MissionEvents::CAUSE_EMPTY_TANK) {
        TriggerExplosion();
        AnimateScale(engine::Vec2::Zero(), LOSS_SHRINK_TIME);
    }
}
