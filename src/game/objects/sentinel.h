#pragma once

#include "engine/core/routine.h"
#include "game/objects/i_destructible.h"
#include "game/objects/i_obstacle.h"
#include "game/objects/level_object.h"

namespace engine {
class GameObject;
}
class TimerController;

/// A watcher with a view cone: a ship that enters the cone unless invisible is seen and lost
/// (the ship's side decides), and the cone shows the alert colour for the alert time. A
/// projectile switches the sentinel off for its off-time, shown by a filling bar; a switch
/// turns it off and on. Its sweep is a RotableObject beside it, stopped while it is off.
class Sentinel : public LevelObject, public IObstacle, public IDestructible {
public:
    /// Animator state played when a projectile strikes the sentinel.
    static constexpr const char* HIT_STATE = "hit";

    /// Scene setting: the view cone, a child with a trigger collider on the "View" layer and
    /// a sprite whose colour shows the state.
    engine::GameObject* view = nullptr;
    /// Scene setting: the light shown while the sentinel watches, or null.
    engine::GameObject* light = nullptr;
    /// Scene setting: the bar of the off-time after a hit, or null.
    TimerController* timerController = nullptr;

    /// The toggle flag: false while the sentinel watches, true while it is off.
    bool IsOn() const { return isOn; }
    /// True while the view cone is shown (the sentinel watches).
    bool Watching() const;

    /// The configured colours, then the cone's normal colour.
    void SetColors() override;
    /// Struck by a projectile (a component): off for the off-time when watching. A gate's
    /// beam passes its scene object and does not harm a sentinel.
    void GotHitBy(engine::Object* obj) override;
    /// Turns the sentinel off or back on.
    void Switch() override;
    /// Shows or hides the cone and the light, starts or stops the sweep; flips the flag.
    void TurnOn(bool value);
    /// The cone takes the alert colour for the alert time; plays the alert sound.
    void TriggerAlert();

    /// Prepares its waits and starts switched off when the record says so.
    void OnEnable() override;

private:
    engine::Routine TurnOnTimed(bool value);
    engine::Routine TriggerAlertFor();
    void PaintView(const engine::Color& colour);

    bool isOn = false;
    float waitForOfftime = 0.0f;
    float waitForAlerttime = 0.0f;
    bool firstActivationDone = false;
};
