#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/vec2.h"

/// Lays the route's arrows along the finger once a drag has begun on a waiting ship, and
/// keeps them in the order laid for the ship to follow.
class ArrowsSpawner : public engine::Component {
public:
    /// Seconds between two arrows vanishing ahead of a destroyed ship.
    static constexpr float CLEAR_ARROWS_TIME = 0.03f;

    /// Scene setting: the arrow kind's index in the object pool.
    int indexInPool = 0;
    /// Scene setting: an arrow is laid only farther than this from the last one, world units.
    float spawnDistance = 0.5f;
    /// Scene setting: the layers the press test looks at (bit i = layer i).
    uint32_t layers = 0xFFFFFFFFu;
    /// Scene setting: no arrow is laid closer than this to the edge of the camera's view,
    /// world units.
    float viewMargin = 0.2f;

    /// The arrows of the current route, in the order laid.
    std::vector<engine::GameObject*> Instantiated;

    /// True while a route is being drawn.
    bool CanInstantiate() const { return canInstantiate; }
    /// Allows or stops the laying of arrows.
    void SetCanInstantiate(bool value) { canInstantiate = value; }
    /// Where the last arrow was laid, world units (kept between routes).
    engine::Vec2 PrevPosition() const { return prevPosition; }

    /// Starts an empty route and listens to the pointer.
    void Start() override;
    /// Empties both pointer event lists entirely.
    void OnDestroy() override;

    /// The press test: starts a route when `position` (world units) lies on a valid ship.
    void CheckIfCanInstantiate(engine::Vec2 position);
    /// Lays arrows towards `position` (world units) if drawing, the position is in view and
    /// far enough from the last arrow: one every spawnDistance along the way, each pointing
    /// along the route.
    void InstantiateObject(engine::Vec2 position);
    /// Starts a new, empty route list; the old arrows are left as they are.
    void ResetArrows();
    /// Stops drawing and hides every arrow of the route at once.
    void CancelInstantiation();
    /// The clearing routine: hides the route's active arrows one every CLEAR_ARROWS_TIME. The
    /// ship runs it on this component, so that it ends whatever happens to the ship.
    engine::Routine StartClearingArrows();

private:
    bool IsInView(engine::Vec2 position) const;
    bool LayArrow(engine::Vec2 position, engine::Vec2 heading);

    bool canInstantiate = false;
    engine::Vec2 prevPosition;
    engine::Vec2 routeStart;
};
