/*
 * Drains the tank in timed steps while the entity flies and fills it again in much quicker steps.
 * Both routines go through SetFuel, which stores the level in the bar's slider, or in the
 * controller's own field without a bar, and then applies the empty-tank rule. The entity's start
 * and finish events switch burning on and off.
 */
#include "game/mission/fuel_controller.h"

#include <algorithm>

#include "engine/ui/slider.h"
#include "game/mission/fuel_bar.h"
#include "game/mission/game_entity.h"

namespace {
// A refuel step waits this share of a burn step and adds four burn steps' worth.
constexpr float REFUEL_WAIT_SHARE = 0.03125f;
constexpr int REFUEL_STEP_FACTOR = 4;
}  // namespace

void FuelController::Start() {
    entity = GetComponent<GameEntity>();
    if (entity != nullptr) {
        entity->OnStartMoving.AddListener([this] { StartBurning(); });
        entity->OnFinishMoving.AddListener([this] { StopBurning(); });
    }
    InitializeFuelBar();
}

bool FuelController::HasBar() const {
    return fuelBar != nullptr && fuelBar->slider != nullptr;
}

float FuelController::Fuel() const {
    return HasBar() ? fuelBar->slider->Value() : level;
}

void FuelController::SetFuel(float value) {
    if (HasBar()) {
        fuelBar->slider->SetValue(value);
    } else {
        // The same limits as the bar's; a negative capacity counts as 0, so that the clamp's
        // bounds stay in order.
        level = std::clamp(value, 0.0f, static_cast<float>(std::max(fuelTotal, 0)));
    }
    CheckFuelLevel();
}

void FuelController::InitializeFuelBar() {
    level = static_cast<float>(std::max(fuelTotal, 0));
    if (!HasBar()) {
        return;
    }
    // The maximum goes first, since the slider holds its value within its range.
    fuelBar->slider->SetMaxValue(static_cast<float>(fuelTotal));
    fuelBar->slider->SetValue(static_cast<float>(fuelTotal));
    fuelBar->whenBelow = lowLevel;
    fuelBar->GetGameObject().SetActive(true);
}

void FuelController::IncreaseByPercentage(int value, std::function<void()> onComplete) {
    // Widened so that the product cannot overflow an int; the division drops the fraction, so 25
    // percent of 150 gives 37.
    const long long increment = static_cast<long long>(value) * fuelTotal / 100;
    const float target =
        std::min(Fuel() + static_cast<float>(increment), static_cast<float>(fuelTotal));
    if (!GetGameObject().ActiveInHierarchy()) {
        // No routine can run on an inactive ship: the refuel happens at once.
        if (Fuel() < target) {
            SetFuel(target);
        }
        if (onComplete) {
            onComplete();
        }
        return;
    }
    StartRoutine(StartIncreasingFuel(target, std::move(onComplete)));
}

bool FuelController::FuelIsAtMax() const {
    return Fuel() == static_cast<float>(fuelTotal);
}

void FuelController::CheckFuelLevel() {
    // Exact comparison works because the level is clamped at 0. The alive test keeps an entity
    // already destroyed from being destroyed again.
    if (Fuel() == 0.0f && entity != nullptr && entity->IsAlive()) {
        entity->DestroyEntity();
        StopAllRoutines();
    }
}

void FuelController::StartBurning() {
    // Ending the earlier burn first keeps two routines from draining the tank at double speed.
    StopBurning();
    if (GetGameObject().ActiveInHierarchy()) {
        burning = StartRoutine(StartDecreasingFuel());
    }
}

void FuelController::StopBurning() {
    if (burning.IsRunning()) {
        StopRoutine(burning);
    }
    burning = {};
}

engine::Routine FuelController::StartDecreasingFuel() {
    while (Fuel() > 0.0f && entity != nullptr && entity->IsAlive()) {
        // The first step burns at takeoff, before any wait. With a consumption of 2 and a
        // multiplier of 1, the tank loses 2 units every 0.1 seconds.
        SetFuel(Fuel() - entity->SpeedMultiplier * static_cast<float>(fuelConsumption));
        co_await engine::Seconds{ConsumptionSpeedTime};
    }
}

engine::Routine FuelController::StartIncreasingFuel(float target,
                                                    std::function<void()> onComplete) {
    while (Fuel() < target) {
        co_await engine::Seconds{ConsumptionSpeedTime * REFUEL_WAIT_SHARE};
        // Steps are not trimmed to the target: with a consumption of 2 each adds 8, so a refuel
        // from 0 to 37 ends at 40 if the capacity allows it.
        SetFuel(Fuel() +
                static_cast<float>(REFUEL_STEP_FACTOR) * static_cast<float>(fuelConsumption));
    }
    if (onComplete) {
        onComplete();
    }
}
