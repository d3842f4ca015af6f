#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/routine.h"

class FuelBar;
class GameEntity;

/// The fleet's shared fuel tank, on the ship's object: burns while a ship flies, refuels by
/// a share of the capacity, and destroys the flying ship when the tank runs dry. The level
/// itself is the fuel bar's value.
class FuelController : public engine::Component {
public:
    /// Seconds per burn step.
    static constexpr float ConsumptionSpeedTime = 0.1f;

    /// Scene setting: the bar that shows and holds the level.
    FuelBar* fuelBar = nullptr;
    /// Tank capacity, fuel units.
    int fuelTotal = 0;
    /// Fuel burnt per burn step at speed multiplier 1, fuel units.
    int fuelConsumption = 0;
    /// Warning threshold handed to the bar, fuel units.
    int lowLevel = 0;

    /// Finds the entity, follows its flights and fills the tank.
    void Start() override;

    /// The fuel level, fuel units: the bar's value (kept by the controller without a bar).
    float Fuel() const;
    /// Sets the level (kept within 0..fuelTotal by the bar), then applies the empty-tank rule.
    void SetFuel(float value);
    /// Sets the bar's range and fills the tank.
    void InitializeFuelBar();
    /// Refuels by `value` percent of the capacity, then calls `onComplete` (may be empty).
    void IncreaseByPercentage(int value, std::function<void()> onComplete = {});
    /// True when the tank is full.
    bool FuelIsAtMax() const;
    /// The empty-tank rule: at exactly 0 the living entity is destroyed and all burning and
    /// refuelling stop.
    void CheckFuelLevel();
    /// True while a burn routine runs.
    bool IsBurning() const { return burning.IsRunning(); }

private:
    engine::Routine StartDecreasingFuel();
    engine::Routine StartIncreasingFuel(float target, std::function<void()> onComplete);
    void StartBurning();
    void StopBurning();
    bool HasBar() const;

    GameEntity* entity = nullptr;
    engine::RoutineHandle burning;
    float level = 0.0f;
};
