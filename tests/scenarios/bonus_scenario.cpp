/*
 * Steps a mission runner through flights with bonuses and reads back what was used. Tests find a
 * slot or card by its path, tap it, and wait for the flight to begin or be decided. The waits go
 * by the runner's recorded events, so anything logged earlier in the run counts too.
 */
#include "bonus_scenario.h"

#include <gtest/gtest.h>

#include "game/bonuses/bonus_consumer.h"
#include "game/mission/spaceship.h"
#include "mission_scenario.h"

namespace bonus_scenario {

std::string Slot(const std::string& id) {
    return std::string(BAR) + "Slot " + id;
}

std::string Card(const std::string& id) {
    return std::string(CARDS) + "Card " + id;
}

void TapAndStep(MissionRunner& runner, const std::string& path) {
    EXPECT_TRUE(runner.Tap(path)) << path << " is not showing";
    runner.Step();
}

// Gives -1 when there is no ship, no consumer or no entry for the id, which keeps those cases
// apart from an entry of 0.
int Equipped(const MissionRunner& runner, const std::string& id) {
    Spaceship* ship = runner.Ship();
    auto* consumer = ship != nullptr ? ship->GetComponent<BonusConsumer>() : nullptr;
    if (consumer == nullptr) {
        return -1;
    }
    const auto found = consumer->EquippedBonuses().find(id);
    return found != consumer->EquippedBonuses().end() ? found->second : -1;
}

int Held(const std::vector<Quorvell::Data::BonusData>& bonuses, const std::string& id) {
    for (const Quorvell::Data::BonusData& bonus : bonuses) {
        if (bonus.id == id) {
            return bonus.quantity;
        }
    }
    // Unlike Equipped, an id that is not listed counts as 0.
    return 0;
}

void WaitForFlight(MissionRunner& runner) {
    ASSERT_TRUE(
        // A long route takes its time to draw: some 16 s for a hundred units.
        runner.StepUntil([&] { return scenario::Count(runner, "flight-started") > 0; }, 30.0))
        << "the ship never took off";
}

void StepUntilDecided(MissionRunner& runner, double seconds) {
    // Running out of time is not reported here, so callers have to check the outcome.
    runner.StepUntil(
        [&] {
            return scenario::Count(runner, "landing") + scenario::Count(runner, "destroyed") > 0;
        },
        seconds);
}

std::vector<SimEvent> EventsOf(const MissionRunner& runner, const std::string& type) {
    std::vector<SimEvent> out;
    for (const SimEvent& event : runner.Events()) {
        if (event.type == type) {
            out.push_back(event);
        }
    }
    return out;
}

}  // namespace bonus_scenario
