// The barrier, invisibility, the cannon and the missile on the real mission field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bonus_scenario.h"
#include "game/bonuses/barrier_controller.h"
#include "game/bonuses/timed_bonus.h"
#include "game/mission/spaceship.h"
#include "game/sim/mission_content.h"
#include "mission_scenario.h"

namespace {

using bonus_scenario::EventsOf;
using bonus_scenario::Slot;
using bonus_scenario::TapAndStep;
using scenario::Object;

// The bundled configuration: the barrier and invisibility each run five seconds.
constexpr double TIMED_DURATION = 5.0;
// One step of the simulation at sixty frames a second. Event times fall on frames, so the time
// checks allow a few of these.
constexpr double FRAME = 1.0 / 60.0;

// Builds a mission with one level, one set of bonuses and one route to fly. The runner belongs to
// `holder`, and the returned pointer is only a shortcut to it, so `holder` must outlive every use
// of it.
MissionRunner* Start(std::unique_ptr<MissionRunner>& holder, Quorvell::Data::LevelData level,
                     std::vector<Quorvell::Data::BonusData> bonuses, SimRoute route) {
    MissionSetup setup = scenario::Setup(std::move(level));
    setup.bonuses = std::move(bonuses);
    setup.routes = {std::move(route)};
    holder = std::make_unique<MissionRunner>(std::move(setup));
    return holder.get();
}

// The rock lies on the way to the planet, so the ship has to hit it. The barrier takes that hit:
// the rock breaks, the ship flies on and lands, and the barrier ends early because of the
// collision.
TEST(BonusesTimedTest, ABarrierSurvivesOneCollisionAndEndsShortlyAfter) {
    std::unique_ptr<MissionRunner> holder;
    MissionRunner& runner =
        *Start(holder, scenario::Level({Object("asteroid", "rock", 0.0f, -2.0f)}), {{"barrier", 1}},
               scenario::RouteToPlanet());
    // The barrier is refused while the ship is still waiting, so the tap has to come after the
    // flight has begun.
    bonus_scenario::WaitForFlight(runner);
    TapAndStep(runner, Slot("barrier"));
    EXPECT_TRUE(runner.Ship()->IsInvincible());
    EXPECT_EQ(scenario::ActiveCopies(runner, "barrier"), 1);
    bonus_scenario::StepUntilDecided(runner, 10.0);
    EXPECT_EQ(scenario::Count(runner, "landing"), 1);
    EXPECT_EQ(scenario::Count(runner, "destroyed"), 0);
    const auto broken = EventsOf(runner, "object-destroyed");
    const auto ended = EventsOf(runner, "timed-bonus-end");
    // The two size checks must stop the test, because the line below reads the first element of
    // each list.
    ASSERT_EQ(broken.size(), 1u);
    ASSERT_EQ(ended.size(), 1u);
    // The delay is counted from the collision and not from the tap. Three frames, or 0.05 seconds,
    // are allowed either way.
    EXPECT_NEAR(ended[0].t - broken[0].t, BarrierController::COLLISION_END_DELAY, 3 * FRAME);
    EXPECT_EQ(scenario::ActiveCopies(runner, "barrier"), 0);
    // While this flag is set other bonuses are refused, so it has to be cleared along with the
    // barrier.
    EXPECT_FALSE(TimedBonus::BonusEnabled());
}

// The other way a barrier ends: with no collision to cut it short, it runs for its full five
// seconds from the start event.
TEST(BonusesTimedTest, ABarrierThatTouchesNothingLastsItsConfiguredTime) {
    std::unique_ptr<MissionRunner> holder;
    // A long way round, so the flight outlasts the barrier.
    MissionRunner& runner = *Start(holder, scenario::Level(), {{"barrier", 1}},
                                   {{4.0f, -6.0f},
                                    {4.0f, 1.0f},
                                    {-4.0f, 1.0f},
                                    {-4.0f, -6.0f},
                                    {-1.0f, -6.0f},
                                    scenario::PLANET_AT});
    bonus_scenario::WaitForFlight(runner);
    TapAndStep(runner, Slot("barrier"));
    // Eight seconds leave three to spare over the barrier's five. If the end never comes, the wait
    // just runs out and the size check on `ended` fails.
    runner.StepUntil([&] { return scenario::Count(runner, "timed-bonus-end") > 0; }, 8.0);
    const auto started = EventsOf(runner, "timed-bonus-start");
    const auto ended = EventsOf(runner, "timed-bonus-end");
    ASSERT_EQ(started.size(), 1u);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_NEAR(ended[0].t - started[0].t, TIMED_DURATION, 2 * FRAME);
    // The ship is read after the barrier has ended, which is why the flight must still be going on
    // by then.
    EXPECT_FALSE(runner.Ship()->IsInvincible());
}

// The ship crosses the sentinel's view while invisible. It must land without raising an alert, and
// the effect must be gone afterwards.
TEST(BonusesTimedTest, InvisibilityPassesASentinelUnseenAndEndsOnTime) {
    std::unique_ptr<MissionRunner> holder;
    // Past the sentinel's body, through its view.
    SimRoute straight{{1.3f, -1.0f}, {1.3f, 3.4f}, scenario::PLANET_AT};
    MissionRunner& runner = *Start(holder,
                                   MissionContent::LoadLevel(MissionContent::BundledDir() /
                                                             "levels" / "published" / "009.json"),
                                   {{"invisibility", 1}}, straight);
    bonus_scenario::WaitForFlight(runner);
    TapAndStep(runner, Slot("invisibility"));
    EXPECT_TRUE(runner.Ship()->IsInvisible);
    runner.StepUntil([&] { return scenario::Count(runner, "timed-bonus-end") > 0; }, 8.0);
    // Stepping stopped when the bonus ended, so a landing counted here came no later than that
    // end.
    EXPECT_EQ(scenario::Count(runner, "landing"), 1);
    EXPECT_EQ(scenario::Count(runner, "alert"), 0);
    EXPECT_EQ(scenario::Count(runner, "destroyed"), 0);
    // The loop does nothing in a passing run. When the ship is lost, it adds the cause to the
    // failed count above.
    for (const SimEvent& event : EventsOf(runner, "destroyed")) {
        ADD_FAILURE() << "destroyed by " << event.cause;
    }
    const auto started = EventsOf(runner, "timed-bonus-start");
    const auto ended = EventsOf(runner, "timed-bonus-end");
    ASSERT_EQ(started.size(), 1u);
    ASSERT_EQ(ended.size(), 1u);
    // It ends after its time, or with the landing, whichever comes first.
    EXPECT_LE(ended[0].t - started[0].t, TIMED_DURATION + 2 * FRAME);
    EXPECT_FALSE(runner.Ship()->IsInvisible);
}

// One tap uses one cannon unit, which fires several volleys. The rock blocks the straight route,
// so the landing at the end shows that the shells cleared the way.
TEST(BonusesWeaponsTest, ACannonVolleyDestroysAnAsteroidInTheWay) {
    std::unique_ptr<MissionRunner> holder;
    MissionRunner& runner =
        *Start(holder, scenario::Level({Object("asteroid", "rock", 0.0f, 0.0f, 1.2f)}),
               {{"cannon", 3}}, scenario::RouteToPlanet());
    bonus_scenario::WaitForFlight(runner);
    TapAndStep(runner, Slot("cannon"));
    bonus_scenario::StepUntilDecided(runner, 10.0);
    // Counted after the flight is over, because the volleys follow one another; just after the tap
    // only the first two shells have been fired.
    EXPECT_EQ(scenario::Count(runner, "projectile-fired"), 6);  // three volleys of two
    const auto hits = EventsOf(runner, "projectile-hit");
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0].object, "rock");
    // The rock is destroyed once, however many of the six shells reach it.
    EXPECT_EQ(scenario::Count(runner, "object-destroyed"), 1);
    EXPECT_EQ(scenario::Count(runner, "landing"), 1);
}

// Both obstacles are possible targets and the first hit must be the nearer one. A sentinel that is
// hit is switched off and not destroyed, so no "object-destroyed" event may appear.
TEST(BonusesWeaponsTest, AMissileSwitchesTheNearestSentinelOff) {
    std::unique_ptr<MissionRunner> holder;
    // The sentinel is nearer than the asteroid; a switched-off sentinel lets the ship pass.
    MissionRunner& runner = *Start(holder,
                                   scenario::Level({Object("sentinel", "watcher", 0.0f, 2.2f),
                                                    Object("asteroid", "far-rock", 4.5f, 8.0f)}),
                                   {{"missile", 1}}, scenario::RouteToPlanet());
    // A missile can be fired before the flight, so waiting for the ship and putting the ready card
    // away is enough here.
    scenario::WaitForShip(runner);
    TapAndStep(runner, "Mission Canvas/Start Screen/Panel/Go");
    TapAndStep(runner, Slot("missile"));
    // The result of the wait is not checked here; a missile that hits nothing shows up as an empty
    // list of hits below.
    runner.StepUntil([&] { return scenario::Count(runner, "missile-exploded") > 0; }, 5.0);
    const auto hits = EventsOf(runner, "projectile-hit");
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0].object, "watcher");
    EXPECT_EQ(scenario::Count(runner, "object-destroyed"), 0);
}

// The missile leaves upwards, while its only target is at y = -11, below the ship. It can reach
// the rock only by turning round, and it has four seconds to do so.
TEST(BonusesWeaponsTest, AMissileTurnsBackForATargetBehindIt) {
    std::unique_ptr<MissionRunner> holder;
    // Fired straight up from the waiting ship, the only obstacle lies below it.
    MissionRunner& runner =
        *Start(holder, scenario::Level({Object("asteroid", "low-rock", 2.5f, -11.0f)}),
               {{"missile", 1}}, scenario::RouteToPlanet());
    scenario::WaitForShip(runner);
    TapAndStep(runner, "Mission Canvas/Start Screen/Panel/Go");
    TapAndStep(runner, Slot("missile"));
    // This must stop the test on failure, since the line after it reads the first event without
    // checking that there is one.
    ASSERT_TRUE(
        runner.StepUntil([&] { return scenario::Count(runner, "object-destroyed") > 0; }, 4.0))
        << "the missile never reached its target";
    EXPECT_EQ(EventsOf(runner, "object-destroyed")[0].object, "low-rock");
}

}  // namespace
