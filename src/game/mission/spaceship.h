#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/vec2.h"
#include "game/data/bonus_data.h"
#include "game/data/spaceship_data.h"
#include "game/mission/game_entity.h"
#include "game/objects/i_destructible.h"
#include "game/objects/i_invincible.h"

class Arrow;
class ArrowsSpawner;
class IBonusConsumer;

/// The player's ship, used again for every ship of the fleet: it rises to its launch point,
/// flies the drawn route arrow by arrow, lands on the last one or is destroyed, and is reset
/// until the fleet is used up; then the mission controller decides the outcome.
class Spaceship : public GameEntity, public IDestructible, public IInvincible {
public:
    /// True while a barrier or invisibility runs (what the level objects ask of the ship).
    bool IsInvincible() const override { return GameEntity::IsInvincible(); }
    /// Seconds before the reset after a loss.
    static constexpr float RESET_WAIT_TIME_ONFAIL = 2.2f;
    /// Seconds before the reset after a landing.
    static constexpr float RESET_WAIT_TIME_ONSUCCESS = 1.5f;
    /// Seconds the landed ship takes to shrink away.
    static constexpr float LANDING_SHRINK_TIME = 1.5f;
    /// Seconds the crashed ship takes to shrink away.
    static constexpr float CRASH_SHRINK_TIME = 7.7f;
    /// Seconds the ship takes to vanish in a gate's beam.
    static constexpr float LASER_SHRINK_TIME = 0.01f;
    /// Seconds the ship takes to vanish in its burst when a sentinel saw it or its tank ran dry.
    static constexpr float LOSS_SHRINK_TIME = 0.3f;
    /// Seconds between the loss of the last ship and the decision of the mission, while its
    /// explosion plays.
    static constexpr float LAST_LOSS_WAIT_TIME = 1.0f;

    /// Raised when the ship has reached the last arrow of its route: a landing.
    engine::Event<> OnTargetReached;

    /// Distance at which an arrow counts as reached, world units.
    float targetDistance = 0.0f;
    /// The launch point, world units.
    engine::Vec2 startingPosition;
    /// How far the ship rises from the launch point on entry, world units.
    float initialMove = 0.0f;
    /// Scene setting: the engine flame, shown during a flight.
    engine::GameObject* fire = nullptr;
    /// Scene setting: the explosion's index in the object pool (-1: none).
    int explosionPoolIndex = -1;
    /// Percent of the tank added on each landing.
    int fuelPercentageBonusgOnLanding = 0;
    /// Scene setting: shift of the collider while the ship waits, local units.
    engine::Vec2 colliderStartOffset;
    /// Scene setting: the bonuses the ship carries, or null.
    IBonusConsumer* bonusConsumer = nullptr;

    /// Arrows reached in the current flight.
    int Steps() const { return steps; }
    /// True once a beam has hit the ship in this flight.
    bool RayHit() const { return rayHit; }
    /// What destroyed the ship last (one of the MissionEvents::CAUSE_ texts; "" before any
    /// loss). Already set when OnDestroying is raised.
    const std::string& DestroyCause() const { return destroyCause; }

    /// Finds its parts and the arrow spawner and follows its own events.
    void Awake() override;
    /// Listens to the release, the planet and the level loading, then resets.
    void Start() override;
    /// Empties the game-wide lists it listens to and its own landing list.
    void OnDestroy() override;
    /// A trigger touched: the planet's sound, a sentinel's view.
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    /// A solid touched: an obstacle destroys the moving ship.
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    /// Takes the configured speed, scale, launch point, fuel and ship count.
    void InitializeData(const Quorvell::Data::SpaceshipData& data);
    /// Starts the entry flight.
    void InitializeSpaceship();
    /// Puts the ship back on its launch point and starts the entry flight.
    void ResetSpaceship();
    /// Starts a flight along the route (the arrow that touched the planet is not used).
    void MoveTowardsArrows(Arrow* arrow);
    /// Cancels the route being drawn when the ship has not started.
    void ClearArrows();
    /// True when the ship can take a route: not moving, alive, ships left, and not waiting for
    /// its reset after a landing or a loss.
    bool IsValid() const;
    /// True while the ship rises from its launch point (a route may already be drawn).
    bool IsEntering() const { return entering.IsRunning(); }
    /// Struck by a gate's beam (`obj` is the gate's object).
    void GotHitBy(engine::Object* obj) override;
    /// Shows the explosion at the ship's position.
    void TriggerExplosion();
    /// Switches off every timed bonus running on the ship.
    void DisableAllBonuses();
    /// Writes the equipped quantities back to the signed-in player's record (in memory).
    void UpdateUserBonuses();
    /// Merges `equipped` (bonus id to quantity) into `userBonuses`: new positive entries are
    /// added, quantities set, entries at zero or below removed.
    static void MergeEquippedBonuses(const std::map<std::string, int>& equipped,
                                     std::vector<Quorvell::Data::BonusData>& userBonuses);
    /// Destroys the ship: it stops, the arrows ahead vanish and it is reset later.
    void DestroyEntity() override;
    /// Counts the ship used and resets after `time` seconds, or ends the mission (a second
    /// after a loss, once its explosion has played).
    void RespawnEntity(float time) override;

private:
    engine::Routine StartEnterSpaceship();
    engine::Routine StartMoving();
    void HandleStartMoving();
    void HandleFinishMoving();
    void HandleCrash();
    void HandleLanding();
    void AnimateScale(engine::Vec2 to, float duration);
    void SetColliderStartOffset(bool applied);
    void DestroyFor(const char* cause);
    void ShowLoss(const std::string& cause);

    int steps = 0;
    // Resets so far: tells a landed ship from the next one on the launch point.
    int resets = 0;
    int initialSortingOrder = 0;
    bool rayHit = false;
    bool startOffsetApplied = false;
    ArrowsSpawner* arrowsSpawner = nullptr;
    std::string destroyCause;
    engine::RoutineHandle entering;
    const char* pendingCause = nullptr;
};
