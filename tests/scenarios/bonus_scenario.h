#pragma once

#include <string>
#include <vector>

#include "game/data/bonus_data.h"
#include "game/sim/mission_runner.h"

// What the bonus scenarios share: a run with bonuses equipped, slots and cards tapped by path.
namespace bonus_scenario {

constexpr const char* BAR = "Mission Canvas/Bonus Bar/";
constexpr const char* CARDS = "Mission Canvas/Equip Panel/Sheet/Cards/";
constexpr const char* CLOSE = "Mission Canvas/Equip Panel/Sheet/Close Button";

// The path of the slot of the bonus `id`.
std::string Slot(const std::string& id);
// The path of the shop card of the bonus `id`.
std::string Card(const std::string& id);
// Taps `path` and runs the frame that handles it; fails the test when it is not showing.
void TapAndStep(MissionRunner& runner, const std::string& path);
// The units of `id` equipped on the ship (-1 when it is not equipped).
int Equipped(const MissionRunner& runner, const std::string& id);
// The player's stored units of `id` (0 when the record holds none).
int Held(const std::vector<Quorvell::Data::BonusData>& bonuses, const std::string& id);
// Steps until the ship's flight has begun; fails the test when it never does.
void WaitForFlight(MissionRunner& runner);
// Steps until the ship has landed or been lost, for at most `seconds`.
void StepUntilDecided(MissionRunner& runner, double seconds);
// The events of `type` recorded so far.
std::vector<SimEvent> EventsOf(const MissionRunner& runner, const std::string& type);

}  // namespace bonus_scenario
