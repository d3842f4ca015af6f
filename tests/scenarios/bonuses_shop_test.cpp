// The equip panel of the real mission screen: buying, selling back by whole packs, the free
// packs of the training, and the player's record kept across every way out of the mission.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bonus_scenario.h"
#include "game/auth/auth_manager.h"
#include "game/mission/game_manager.h"
#include "game/mission/spaceship.h"
#include "mission_scenario.h"

namespace {

using bonus_scenario::Card;
using bonus_scenario::Equipped;
using bonus_scenario::EventsOf;
using bonus_scenario::Held;
using bonus_scenario::Slot;
using bonus_scenario::TapAndStep;

// OpenPanel taps this only when it is showing, because TapAndStep fails the test for a path that
// is not.
constexpr const char* READY_CARD_GO = "Mission Canvas/Start Screen/Panel/Go";
// The bundled configuration: cannon packs of 3 for 45, fuel packs of 2 for 40.
constexpr int CANNON_PRICE = 45;
// With CANNON_PRICE this must match the bundled configuration, as the sums expected below are
// worked out from the two.
constexpr int FUEL_PRICE = 40;

// Starts from the shared setup and fixes the two things these tests count: the bonuses equipped at
// the start and the player's money. The default of 500 pays for several packs, so only a test
// about money has to name a sum.
MissionSetup Seeded(std::vector<Quorvell::Data::BonusData> bonuses, int money = 500) {
    MissionSetup setup = scenario::Setup(scenario::Level());
    setup.bonuses = std::move(bonuses);
    // Replaces the whole user record, so a test that needs further fields has to add them after
    // this call.
    setup.user = {{"moneyTotal", money}};
    return setup;
}

// Gets to the equip panel as a player does, by tapping a blank slot. It needs at least one blank
// slot, so a test may seed at most two kinds before calling it.
void OpenPanel(MissionRunner& runner) {
    scenario::WaitForShip(runner);
    if (runner.ElementCentre(READY_CARD_GO)) {
        TapAndStep(runner, READY_CARD_GO);
    }
    // The blank slots showing are the last ones of the bar.
    for (int i = 1; i <= 3; ++i) {
        // Equipped kinds take the places of the first blanks. With one kind equipped Blank 1 is
        // hidden and Blank 2 gets the tap; with two kinds it is Blank 3.
        const std::string blank = "Mission Canvas/Bonus Bar/Blank " + std::to_string(i);
        if (runner.ElementCentre(blank)) {
            TapAndStep(runner, blank);
            return;
        }
    }
    // This marks the test as failed but does not stop it, so the caller's next taps run with the
    // panel still closed.
    ADD_FAILURE() << "no blank slot shows";
}

// With the panel open, a tap on an equipped slot sells the kind instead of using it. Five cannons
// hold one whole pack of three, which pays 45, so 100 becomes 145; the two odd units bring nothing
// and go too.
TEST(BonusesShopTest, SellingBackPaysWholePacksOnly) {
    MissionRunner runner(Seeded({{"cannon", 5}}, 100));
    OpenPanel(runner);
    TapAndStep(runner, Slot("cannon"));  // five units: one whole pack of three
    const auto sold = EventsOf(runner, "bonus-sold");
    ASSERT_EQ(sold.size(), 1u);
    EXPECT_EQ(sold[0].amount, CANNON_PRICE);
    EXPECT_EQ(AuthManager::CurrentUser.moneyTotal, 100 + CANNON_PRICE);
    // The kind has left the ship altogether: -1 means not equipped, while a kind that is merely
    // used up stays in its slot with 0 units.
    EXPECT_EQ(Equipped(runner, "cannon"), -1);
    EXPECT_FALSE(runner.ElementCentre(Slot("cannon")).has_value());
    EXPECT_EQ(Held(AuthManager::CurrentUser.bonusesEquipped, "cannon"), 0);
}

// Cannon, turbo and the first fuel pack fill the three slots. The second fuel pack goes into the
// slot fuel already has, giving 2 + 2 = 4 units, while a missile would need a fourth. Two packs
// are paid for, so 500 becomes 420.
TEST(BonusesShopTest, AFourthKindDoesNotFitButAnotherPackDoes) {
    MissionRunner runner(Seeded({{"cannon", 1}, {"turbo", 1}}, 500));
    OpenPanel(runner);
    TapAndStep(runner, Card("fuel"));
    TapAndStep(runner, Card("fuel"));     // another pack of an equipped kind
    TapAndStep(runner, Card("missile"));  // every slot is taken: the notice, nothing paid
    EXPECT_EQ(Equipped(runner, "fuel"), 4);
    EXPECT_EQ(Equipped(runner, "missile"), -1);
    EXPECT_EQ(AuthManager::CurrentUser.moneyTotal, 500 - 2 * FUEL_PRICE);
    EXPECT_TRUE(runner.ElementCentre("Mission Canvas/Equip Panel/Sheet/Popup Bonuses Max"));
    EXPECT_EQ(scenario::Count(runner, "bonus-bought"), 2);
}

// The player has 39, one short of the price of 40, which tests the limit itself.
TEST(BonusesShopTest, WithoutMoneyNothingIsBought) {
    MissionRunner runner(Seeded({}, FUEL_PRICE - 1));
    OpenPanel(runner);
    TapAndStep(runner, Card("fuel"));
    EXPECT_EQ(Equipped(runner, "fuel"), -1);
    EXPECT_EQ(AuthManager::CurrentUser.moneyTotal, FUEL_PRICE - 1);
}

// With no training completed the mission runs as a training. The five seeded cannons stay off the
// bar, a pack costs nothing, and selling it back pays nothing, so the free packs cannot be turned
// into money.
TEST(BonusesShopTest, InTrainingTheOwnBonusesAreNotShownAndPacksAreFree) {
    MissionSetup setup = Seeded({{"cannon", 5}}, 100);
    setup.trainingsCompleted = 0;
    MissionRunner runner(std::move(setup));
    scenario::WaitForShip(runner);
    EXPECT_FALSE(runner.ElementCentre(Slot("cannon")).has_value());
    TapAndStep(runner, "Mission Canvas/Bonus Container/Equip Bonus Button");
    TapAndStep(runner, Card("cannon"));
    EXPECT_EQ(Equipped(runner, "cannon"), 3);
    TapAndStep(runner, Slot("cannon"));
    const auto sold = EventsOf(runner, "bonus-sold");
    ASSERT_EQ(sold.size(), 1u);
    EXPECT_EQ(sold[0].amount, 0);
    // Checked after both the purchase and the sale, so neither has moved the player's 100.
    EXPECT_EQ(AuthManager::CurrentUser.moneyTotal, 100);
    // The player's own five stay theirs, untouched by the training's free ones.
    EXPECT_EQ(Held(runner.StoredUser().bonusesEquipped, "cannon"), 5);
}

// Follows one record through two exits. The fuel pack takes the money from 500 to 460, one cannon
// is used before the restart (3 to 2) and one more before the quit (2 to 1), and the two units of
// fuel must still be there after both.
TEST(BonusesShopTest, BoughtAndUsedBonusesSurviveARestartAndAQuit) {
    MissionRunner runner(Seeded({{"cannon", 3}}, 500));
    OpenPanel(runner);
    TapAndStep(runner, Card("fuel"));
    // The panel has to be closed first, or the next tap on the cannon slot would sell the cannons
    // instead of firing one.
    TapAndStep(runner, bonus_scenario::CLOSE);
    TapAndStep(runner, Slot("cannon"));  // one unit used
    // The handle turns empty once the old ship is destroyed. The wait below needs that, since a
    // non-null ship alone could still be the one from before the restart.
    const engine::Handle<Spaceship> first(runner.Ship());
    runner.Manager()->RestartMission();
    ASSERT_TRUE(runner.StepUntil([&] { return !first && runner.Ship() != nullptr; }, 5.0))
        << "the mission did not start again";
    EXPECT_EQ(Equipped(runner, "fuel"), 2);
    EXPECT_EQ(Equipped(runner, "cannon"), 2);
    EXPECT_EQ(Held(runner.StoredUser().bonusesEquipped, "fuel"), 2);
    EXPECT_EQ(runner.StoredUser().moneyTotal, 500 - FUEL_PRICE);

    // The restarted mission brings its own ship and ready card, so both steps are needed again
    // before a slot is tapped.
    scenario::WaitForShip(runner);
    TapAndStep(runner, READY_CARD_GO);
    TapAndStep(runner, Slot("cannon"));
    runner.Manager()->QuitLevel();
    // Gives the quit a second of frames to take effect before the stored record is read.
    runner.StepSeconds(1.0);
    const Quorvell::Data::UserData stored = runner.StoredUser();
    EXPECT_EQ(Held(stored.bonusesEquipped, "cannon"), 1);
    EXPECT_EQ(Held(stored.bonusesEquipped, "fuel"), 2);
}

TEST(BonusesShopTest, AStoredBonusOfNoKnownKindGetsNoSlotAndStaysInTheRecord) {
    MissionSetup setup = Seeded({}, 100);
    // Without a list in the setup, the equipped bonuses come from the user record filled in on the
    // next line.
    setup.bonuses.reset();
    setup.user["bonusesEquipped"] = {{{"id", "laser"}, {"quantity", 4}},
                                     {{"id", "cannon"}, {"quantity", 2}}};
    MissionRunner runner(std::move(setup));
    scenario::WaitForShip(runner);
    EXPECT_TRUE(runner.ElementCentre(Slot("cannon")).has_value());
    // Three slots: cannon and two blank ones, no phantom for "laser".
    EXPECT_FALSE(runner.ElementCentre("Mission Canvas/Bonus Bar/Blank 1").has_value());
    EXPECT_TRUE(runner.ElementCentre("Mission Canvas/Bonus Bar/Blank 2").has_value());
    EXPECT_TRUE(runner.ElementCentre("Mission Canvas/Bonus Bar/Blank 3").has_value());
    TapAndStep(runner, READY_CARD_GO);
    TapAndStep(runner, Slot("cannon"));
    // Using a cannon changes the equipped list in the record, from 2 to 1. The unknown "laser"
    // entry has to come through that change with its 4 units.
    EXPECT_EQ(Held(AuthManager::CurrentUser.bonusesEquipped, "laser"), 4);
    EXPECT_EQ(Held(AuthManager::CurrentUser.bonusesEquipped, "cannon"), 1);
}

}  // namespace
