#pragma once

#include <string>

#include "engine/core/component.h"
#include "game/mission/i_timed_bonus.h"

class GameEntity;
class TimerController;

/// A bonus that runs for a while once used (the barrier, invisibility), with a bar that fills
/// over its duration. While any one runs no bonus can be used.
class TimedBonus : public engine::Component, public ITimedBonus {
public:
    /// Scene setting: the bar showing the running time, or null.
    TimerController* timerController = nullptr;
    /// Seconds the bonus runs; the configuration replaces the scene's value.
    float duration = 5.0f;
    /// The bonus's id ("barrier", "invisibility").
    std::string ID;

    /// True while any timed bonus runs.
    static bool BonusEnabled() { return runningCount > 0; }

    /// True while this bonus runs.
    bool Enabled() const override { return enabled; }

    /// Finds the entity it works on and reads its configuration.
    void Awake() override;
    /// Every timed bonus starts ended.
    void OnEnable() override;
    /// A bonus that goes away while it runs no longer counts as running.
    void OnDestroy() override;

    /// Reads the bonus's configuration entry (its duration).
    virtual void InitializeData();
    /// Starts the bonus and its bar.
    virtual void Enable();
    /// Ends the bonus: the bar stops, its routines stop.
    void Disable() override;

protected:
    GameEntity* entity = nullptr;

private:
    void SetRunning(bool value);

    static int runningCount;
    bool enabled = false;
};
