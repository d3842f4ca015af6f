#pragma once

#include <chrono>
#include <optional>

#include "game/data/date_time.h"

/// The game's source of "now" for the player's record (life lost, recharge, freed levels).
/// It reads the device's clock in UTC; tests fix it to a chosen instant and move it on, so the
/// recharge of lives can be checked at any hour without waiting. Main thread only.
class Clock {
public:
    /// The current instant: the fixed one when set, else the system clock (UTC, milliseconds).
    static Quorvell::Data::DateTime Now();
    /// Fixes the current instant to `now` until Reset.
    static void SetNow(Quorvell::Data::DateTime now);
    /// Moves a fixed instant on by `duration` (fixes it at the system time first when unset).
    static void Advance(std::chrono::milliseconds duration);
    /// Goes back to the system clock.
    static void Reset();
    /// True while the instant is fixed.
    static bool IsFixed() { return fixedNow.has_value(); }

private:
    static std::optional<Quorvell::Data::DateTime> fixedNow;
};
