// Bonuses used from the slot bar of the real mission screen: what each tap does, and the taps
// that are refused without using a unit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bonus_scenario.h"
#include "game/bonuses/bonus_consumer.h"
#include "game/bonuses/bonus_ui.h"
#include "game/bonuses/bonuses_manager.h"
#include "game/bonuses/equip_bonuses_panel.h"
#include "game/bonuses/timed_bonus.h"
#include "game/mission/fuel_controller.h"
#include "game/mission/spaceship.h"
#include "mission_scenario.h"

namespace {

using bonus_scenario::Equipped;
using bonus_scenario::EventsOf;
using bonus_scenario::Slot;
using bonus_scenario::TapAndStep;

constexpr const char* READY_CARD_GO = "Mission Canvas/Start Screen/Panel/Go";

MissionSetup WithBonuses(std::vector<Quorvell::Data::BonusData> bonuses,
                         Quorvell::Data::LevelData level = scenario::Level()) {
    MissionSetup setup = scenario::Setup(std::move(level));
    setup.bonuses = std::move(bonuses);
    return setup;
}

// Waits for the ship and puts the ready card away, as a player does before tapping a slot.
void WaitAtStart(MissionRunner& runner) {
    scenario::WaitForShip(runner);
    TapAndStep(runner, READY_CARD_GO);
}

TEST(BonusesUseTest, AWaitingShipRefusesTheInFlightKindsAndFuelWithAFullTank) {
    MissionRunner runner(WithBonuses({{"barrier", 1}, {"invisibility", 1}, {"turbo", 2}}));
    WaitAtStart(runner);
    for (const char* id : {"barrier", "invisibility", "turbo"}) {
        TapAndStep(runner, Slot(id));
    }
    const auto refused = EventsOf(runner, "bonus-refused");
    ASSERT_EQ(refused.size(), 3u);
    for (const SimEvent& event : refused) {
        EXPECT_EQ(event.cause, "not-flying") << event.kind;
    }
    EXPECT_EQ(Equipped(runner, "barrier"), 1);
    EXPECT_EQ(Equipped(runner, "invisibility"), 1);
    EXPECT_EQ(Equipped(runner, "turbo"), 2);
    EXPECT_EQ(runner.Ship()->SpeedMultiplier, 1.0f);
    EXPECT_EQ(scenario::Count(runner, "bonus-used"), 0);
}

TEST(BonusesUseTest, FuelWithAFullTankAndASpentKindAreRefused) {
    MissionRunner runner(WithBonuses({{"fuel", 2}, {"cannon", 1}}));
    WaitAtStart(runner);
    TapAndStep(runner, Slot("fuel"));
    TapAndStep(runner, Slot("cannon"));
    TapAndStep(runner, Slot("cannon"));  // none left: the slot stays, nothing is fired
    const auto refused = EventsOf(runner, "bonus-refused");
    ASSERT_EQ(refused.size(), 2u);
    EXPECT_EQ(refused[0].kind, "fuel");
    EXPECT_EQ(refused[0].cause, "tank-full");
    EXPECT_EQ(refused[1].kind, "cannon");
    EXPECT_EQ(refused[1].cause, "none-left");
    EXPECT_EQ(Equipped(runner, "fuel"), 2);
    EXPECT_EQ(Equipped(runner, "cannon"), 0);
    EXPECT_TRUE(runner.ElementCentre(Slot("cannon")).has_value());
    // Fired while waiting, the shells go straight up, the ship's first direction.
    EXPECT_EQ(scenario::Count(runner, "projectile-fired"), 2);
}

TEST(BonusesUseTest, NothingCanBeUsedWhileATimedBonusRunsOrThePanelIsOpen) {
    MissionSetup setup = WithBonuses({{"barrier", 1}, {"cannon", 3}, {"turbo", 1}});
    setup.routes = {scenario::RouteToPlanet()};
    MissionRunner runner(std::move(setup));
    bonus_scenario::WaitForFlight(runner);
    TapAndStep(runner, Slot("barrier"));
    ASSERT_TRUE(TimedBonus::BonusEnabled());
    TapAndStep(runner, Slot("cannon"));
    TapAndStep(runner, Slot("turbo"));
    const auto refused = EventsOf(runner, "bonus-refused");
    ASSERT_EQ(refused.size(), 2u);
    EXPECT_EQ(refused[0].cause, "timed-bonus-running");
    EXPECT_EQ(refused[1].cause, "timed-bonus-running");
    EXPECT_EQ(Equipped(runner, "cannon"), 3);
    EXPECT_EQ(Equipped(runner, "turbo"), 1);

    // With the equip panel open a use is refused too (a tap on the slot would sell it).
    auto* consumer = runner.Ship()->GetComponent<BonusConsumer>();
    consumer->GetEquipBonusesPanel()->Show();
    runner.StepUntil([] { return !TimedBonus::BonusEnabled(); }, 6.0);
    consumer->ActivateBonus(consumer->bonusesManager->SlotOf("cannon"));
    EXPECT_EQ(EventsOf(runner, "bonus-refused").back().cause, "panel-open");
    EXPECT_EQ(Equipped(runner, "cannon"), 3);
}

TEST(BonusesUseTest, TurboAndFuelWorkInFlight) {
    MissionSetup setup = WithBonuses({{"turbo", 2}, {"fuel", 1}});
    setup.routes = {scenario::RouteToPlanet()};
    MissionRunner runner(std::move(setup));
    bonus_scenario::WaitForFlight(runner);
    runner.StepSeconds(0.5);
    const float before = runner.Ship()->fuelController->Fuel();
    ASSERT_LT(before, 1000.0f);
    TapAndStep(runner, Slot("fuel"));
    // The tank fills back up while it burns.
    EXPECT_TRUE(
        runner.StepUntil([&] { return runner.Ship()->fuelController->Fuel() >= 999.0f; }, 1.0));
    TapAndStep(runner, Slot("turbo"));
    TapAndStep(runner, Slot("turbo"));
    EXPECT_FLOAT_EQ(runner.Ship()->SpeedMultiplier, 2.0f);  // 1 + 2 x 0.5: units stack
    EXPECT_EQ(scenario::Count(runner, "bonus-used"), 3);
    EXPECT_EQ(Equipped(runner, "fuel"), 0);
}

}  // namespace
