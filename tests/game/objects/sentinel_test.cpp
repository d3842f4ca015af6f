/*
 * Checks that a sentinel catches a visible ship in its cone, ignores an invisible one, and goes
 * off for a set time when a projectile hits it. MakeSentinel builds the body, the cone as a child
 * trigger, the light, the sweep and, if wanted, a timer bar, and then initializes them from one
 * record. The tests move a ship or call GotHitBy and Switch directly, run frames, and read the
 * sentinel's state and the events gathered by the base fixture. The last test drives
 * TimerController without a sentinel.
 */
#include "game/objects/sentinel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/box_collider_2d.h"
#include "engine/ui/slider.h"
#include "game/mission/mission_events.h"
#include "game/objects/i_projectile.h"
#include "game/objects/object_events.h"
#include "game/objects/objects_fixture.h"
#include "game/objects/rotable_object.h"
#include "game/objects/timer_controller.h"

namespace {

using objects_test::ObjectsTest;

/// Stands in for a projectile: what strikes a sentinel is a component, not a scene object.
// A projectile of the ship, as the weapons fire them; any other component is no projectile.
class Shell : public engine::Component, public IProjectile {};
class NotAProjectile : public engine::Component {};

class SentinelTest : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        // These times set the length of the runs below: two seconds off after a hit, half a second
        // of alert. The entry is added after the base has reset the mission state and before a
        // sentinel is made.
        AddSettings("sentinel", 2.0f, 0.5f, "#FFFFFF", "#FF0000");
    }
    /// A pooled sentinel at (0, 5) looking down: its cone covers x -1..1, y 1.5..4.5.
    Sentinel* MakeSentinel(bool disabled = false, bool withBar = true) {
        engine::GameObject* object = MakePooled("sentinel");
        object->SetLayer(MissionLayers::OBSTACLE);
        AddKinematicBody(object);
        object->AddComponent<engine::CircleCollider2D>(0.4f);
        auto* sentinel = object->AddComponent<Sentinel>();
        auto* sweep = object->AddComponent<RotableObject>();
        engine::GameObject* view = scene->CreateGameObject("view", object);
        view->SetLayer(MissionLayers::VIEW);
        // The offset is local: two below a sentinel at (0, 5) puts the centre of the cone at (0,
        // 3), and the box of 2 by 3 around it gives the area named above. As a child, the cone
        // turns with the sweep.
        view->GetTransform().SetLocalPosition({0.0f, -2.0f, 0.0f});
        view->AddComponent<engine::SpriteRenderer>();
        view->AddComponent<engine::BoxCollider2D>(engine::Vec2{2.0f, 3.0f})->SetIsTrigger(true);
        sentinel->view = view;
        sentinel->light = scene->CreateGameObject("light", object);
        // Without a bar the sentinel gets no TimerController at all, and slider keeps its earlier
        // value.
        if (withBar) {
            engine::GameObject* bar = scene->CreateGameObject("bar", object);
            slider = bar->AddComponent<engine::Slider>();
            bar->SetActive(false);
            sentinel->timerController = object->AddComponent<TimerController>();
            sentinel->timerController->sliderTimer = slider;
        }
        auto record = Record("sentinel", "sentinel-1", 0.0f, 5.0f);
        record.keepEnabled = true;
        record.disabled = disabled;
        Quorvell::Data::RotationData rotation;
        rotation.speed = 1.0f;
        rotation.angleOffset = 1.0f;
        rotation.rotationAngles = {-20.0f, 20.0f};
        record.rotation = rotation;
        sweep->SetData(record.rotation);
        sentinel->Initialize(record);
        return sentinel;
    }
    // Reads the renderer of the view child, not the one on the sentinel's own body.
    static engine::Color ConeColour(Sentinel* sentinel) {
        return sentinel->view->GetComponent<engine::SpriteRenderer>()->GetColor();
    }

    // The bar of the latest sentinel made with one, null before that. The scene owns it, and a
    // second MakeSentinel call in the same test replaces the pointer.
    engine::Slider* slider = nullptr;
};

TEST_F(SentinelTest, AShipInTheConeIsSeenAndTheConeAlerts) {
    Sentinel* sentinel = MakeSentinel();
    // The ship waits at (4, -5), well outside the cone, so the first checks see a sentinel with
    // nothing in view.
    Spaceship* ship = MakeShip(4.0f, -5.0f);
    Run(0.1f);
    EXPECT_TRUE(sentinel->Watching());
    EXPECT_EQ(ConeColour(sentinel), engine::Color::White());

    Fly(ship, 0.0f, 3.0f);
    // The ship stays in the cone for several frames, yet the lists must hold exactly one loss and
    // one alert.
    Run(0.1f);
    EXPECT_EQ(losses, std::vector<std::string>{MissionEvents::CAUSE_SENTINEL});
    EXPECT_EQ(alerts, std::vector<std::string>{"sentinel-1"});
    EXPECT_EQ(ConeColour(sentinel), engine::Color::Red());
    // Together with the 0.1 seconds before it, this outlasts the alert time of 0.5, so the cone is
    // back to its normal colour.
    Run(0.5f);
    EXPECT_EQ(ConeColour(sentinel), engine::Color::White());
}

TEST_F(SentinelTest, AnInvisibleShipPassesTheConeUnseen) {
    MakeSentinel();
    Spaceship* ship = MakeShip(4.0f, -5.0f);
    Run(0.1f);
    // Set before the flight starts, so there is no frame in which a visible, moving ship could
    // meet the cone.
    ship->IsInvisible = true;
    Fly(ship, -3.0f, 3.0f);
    // 30 steps of 0.2 carry the ship from x = -3 to x = 3. The cone is 2 wide, so the ship spends
    // about ten frames inside it, and a check on any of them would be noticed.
    for (int i = 0; i < 30; ++i) {  // straight through the cone
        ship->GetTransform().Translate({0.2f, 0.0f, 0.0f});
        world.Frame(STEP);
    }
    EXPECT_TRUE(losses.empty());
    EXPECT_TRUE(alerts.empty());
    EXPECT_TRUE(ship->IsMoving);
}

TEST_F(SentinelTest, AProjectileSwitchesTheSentinelOffForItsOffTime) {
    Sentinel* sentinel = MakeSentinel();
    auto* sweep = sentinel->GetComponent<RotableObject>();
    Shell* shell = scene->CreateGameObject("shell")->AddComponent<Shell>();
    Run(0.1f);

    sentinel->GotHitBy(&sentinel->GetGameObject());  // a beam: no harm
    sentinel->GotHitBy(scene->CreateGameObject("other")->AddComponent<NotAProjectile>());
    EXPECT_TRUE(sentinel->Watching());

    // One hit stops the watching, the light and the sweep together and starts the bar.
    sentinel->GotHitBy(shell);
    EXPECT_FALSE(sentinel->Watching());
    EXPECT_FALSE(sentinel->light->ActiveSelf());
    EXPECT_FALSE(sweep->IsEnabled());
    EXPECT_TRUE(sentinel->timerController->Running());
    EXPECT_TRUE(slider->GetGameObject().ActiveSelf());
    const float held = sentinel->GetTransform().RotationZ();

    Run(1.0f);
    sentinel->GotHitBy(shell);  // a second hit does not extend the off-time
    EXPECT_FLOAT_EQ(sentinel->GetTransform().RotationZ(), held);
    // The bar starts at 1 and gains 50 notches a second, so after one second of a two-second timer
    // it stands at 51 of 100, within the tolerance around one half.
    EXPECT_NEAR(slider->Value() / slider->MaxValue(), 0.5f, 0.05f);
    // This brings the time since the first hit to about 2.05 seconds. Had the second hit restarted
    // the off-time, the sentinel would stay off until about 3 seconds and the checks below would
    // fail.
    Run(1.05f);
    EXPECT_TRUE(sentinel->Watching());
    EXPECT_TRUE(sentinel->light->ActiveSelf());
    EXPECT_TRUE(sweep->IsEnabled());
    EXPECT_FALSE(sentinel->timerController->Running());
    EXPECT_FALSE(slider->GetGameObject().ActiveSelf());
    EXPECT_EQ(slider->Value(), 0.0f);
}

TEST_F(SentinelTest, ASwitchTogglesWatchingAndARecordCanStartItOff) {
    Sentinel* watching = MakeSentinel();
    Sentinel* off = MakeSentinel(true);
    Run(0.1f);
    EXPECT_TRUE(watching->Watching());
    // IsOn reads opposite to Watching here: false for the sentinel that watches, true for the one
    // whose record starts it disabled.
    EXPECT_FALSE(watching->IsOn());
    EXPECT_FALSE(off->Watching());
    EXPECT_TRUE(off->IsOn());

    watching->Switch();
    off->Switch();
    EXPECT_FALSE(watching->Watching());
    EXPECT_TRUE(off->Watching());
    watching->Switch();
    EXPECT_TRUE(watching->Watching());
}

TEST_F(SentinelTest, WithoutABarTheOffTimeStillRuns) {
    Sentinel* sentinel = MakeSentinel(false, false);
    Shell* shell = scene->CreateGameObject("shell")->AddComponent<Shell>();
    Run(0.1f);
    sentinel->GotHitBy(shell);
    EXPECT_FALSE(sentinel->Watching());
    // The off-time of two seconds is over after 2.1, which shows that the sentinel does not depend
    // on a TimerController to wake again.
    Run(2.1f);
    EXPECT_TRUE(sentinel->Watching());
}

TEST_F(SentinelTest, TheBarFillsOneNotchPerPhysicsStep) {
    engine::GameObject* bar = scene->CreateGameObject("bar");
    auto* bars = bar->AddComponent<engine::Slider>();
    bar->SetActive(false);
    auto* timer = scene->CreateGameObject("timer")->AddComponent<TimerController>();
    // Without a slider the duration is still stored, but the timer does not count as running.
    timer->StartTimer(3.0f);
    EXPECT_FALSE(timer->Running());  // no bar: never running
    EXPECT_EQ(timer->Duration(), 3.0f);

    timer->sliderTimer = bars;
    timer->StartTimer(1.0f);
    EXPECT_TRUE(timer->Running());
    EXPECT_TRUE(bar->ActiveSelf());
    // One second holds 50 steps of 0.02, hence the maximum. The first notch is filled at once, so
    // 25 steps later the bar stands at 26.
    EXPECT_FLOAT_EQ(bars->MaxValue(), 50.0f);
    EXPECT_FLOAT_EQ(bars->Value(), 1.0f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(bars->Value(), 26.0f);
    // Another 50 steps would lead to 76, so this run checks that the value stops at the maximum.
    Run(1.0f);
    EXPECT_FLOAT_EQ(bars->Value(), 50.0f);  // full, and no further
    // A full bar stays on show until StopTimer hides it and sets it back to zero.
    timer->StopTimer();
    EXPECT_FALSE(timer->Running());
    EXPECT_FALSE(bar->ActiveSelf());
    EXPECT_EQ(bars->Value(), 0.0f);
}

}  // namespace
