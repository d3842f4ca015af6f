#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "game/mission/fuel_bar.h"
#include "game/mission/fuel_controller.h"
#include "game/mission/mission_fixture.h"

namespace {

class FuelTest : public mission_test::MissionFixture {
protected:
    // Starts and ends a burn the way a flight does, without flying.
    void Burn(int frames) {
        ship->OnStartMoving.Invoke();
        Frames(frames);
        ship->OnFinishMoving.Invoke();
    }
};

TEST_F(FuelTest, TheTankStartsFullAndATwoSecondFlightBurnsAboutAHundred) {
    frame = 1.0f / 128.0f;  // a burn step then lasts 13 frames, 0.1016 s
    LoadMission();
    EXPECT_FLOAT_EQ(fuelSlider->MaxValue(), 1000.0f);
    EXPECT_TRUE(fuel->FuelIsAtMax());
    EXPECT_EQ(fuelBar->whenBelow, 200);
    Burn(1);
    EXPECT_FLOAT_EQ(fuel->Fuel(), 995.0f);  // one step at the very start
    Burn(256);
    EXPECT_FALSE(fuel->IsBurning());
    EXPECT_FLOAT_EQ(fuel->Fuel(), 895.0f);
    const float after = fuel->Fuel();
    Frames(20);
    EXPECT_FLOAT_EQ(fuel->Fuel(), after);  // no burn between flights
}

TEST_F(FuelTest, TheTurboMultiplierBurnsFaster) {
    LoadMission();
    ship->SpeedMultiplier = 2.0f;
    Burn(1);
    EXPECT_FLOAT_EQ(fuel->Fuel(), 990.0f);
}

TEST_F(FuelTest, ARefuelAddsAnIntegerShareCappedAtTheCapacity) {
    struct Case {
        int total;
        int consumption;
        float start;
        int percent;
        float expected;
    };
    const Case cases[] = {
        {1000, 5, 950.0f, 15, 1000.0f},  // not 1100
        {333, 1, 100.0f, 15, 152.0f},    // steps of 4 pass the target 149 by less than a step
        {1000, 5, 400.0f, 10, 500.0f},
        // percent x total beyond the int range still fills the tank
        {2147483647, 1000000000, 1000.0f, 100, 2147483647.0f},
    };
    for (const Case& c : cases) {
        config.mission.spaceship.fuel.total = c.total;
        config.mission.spaceship.fuel.consumption = c.consumption;
        LoadMission();
        fuelSlider->SetValue(c.start);
        int completed = 0;
        fuel->IncreaseByPercentage(c.percent, [&] { ++completed; });
        EXPECT_EQ(completed, 0);
        Frames(100);
        EXPECT_FLOAT_EQ(fuel->Fuel(), c.expected) << c.total << " " << c.start;
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(FuelTest, ARefuelAtAFullTankCompletesAtOnce) {
    LoadMission();
    int completed = 0;
    fuel->IncreaseByPercentage(15, [&] { ++completed; });
    EXPECT_EQ(completed, 1);
    fuel->IncreaseByPercentage(15);  // no completion action: nothing to call
    EXPECT_TRUE(fuel->FuelIsAtMax());
}

TEST_F(FuelTest, TheBarPulsesWhileTheLevelIsAtOrBelowTheWarning) {
    LoadMission();
    auto* fill = engine::DefaultControls::CreateImage(&fuelBar->GetGameObject(), "Fill", {10, 10},
                                                      {1.0f, 1.0f, 1.0f, 1.0f});
    fuelBar->sliderFill = fill;
    fuelSlider->SetValue(201.0f);
    EXPECT_FALSE(fuelBar->FadingColor());
    fuelSlider->SetValue(200.0f);
    EXPECT_TRUE(fuelBar->FadingColor());
    Frames(30);  // well into the first fade
    const engine::Color pulsing = fill->GetColor();
    EXPECT_FLOAT_EQ(pulsing.r, 1.0f);
    EXPECT_FLOAT_EQ(pulsing.a, 1.0f);
    EXPECT_LT(pulsing.g, 0.9f);
    EXPECT_FLOAT_EQ(pulsing.g, pulsing.b);

    fuelSlider->SetValue(250.0f);
    EXPECT_FALSE(fuelBar->FadingColor());
    Frames(150);  // the cycle under way ends, no new one begins
    const engine::Color settled = fill->GetColor();
    Frames(20);
    EXPECT_EQ(fill->GetColor().g, settled.g);
}

TEST_F(FuelTest, TheFillTakesItsOwnColourBackAfterTheWarning) {
    const engine::Color amber{1.0f, 0.72f, 0.2f, 1.0f};
    struct Case {
        const char* what;
        int framesLow;  // frames at the warning level before the tank is refilled
    };
    for (const Case& c : {Case{"after a whole pulse", 200}, Case{"in the middle of a pulse", 30},
                          Case{"off and on again within one pulse", -1}}) {
        SCOPED_TRACE(c.what);
        LoadMission();
        auto* fill = engine::DefaultControls::CreateImage(&fuelBar->GetGameObject(), "Fill",
                                                          {10, 10}, amber);
        fuelBar->sliderFill = fill;
        fuelSlider->SetValue(150.0f);
        if (c.framesLow < 0) {
            Frames(10);
            fuelSlider->SetValue(250.0f);
            Frames(5);
            fuelSlider->SetValue(150.0f);  // the pulse under way carries on
            Frames(10);
        } else {
            Frames(c.framesLow);
        }
        EXPECT_NE(fill->GetColor().g, amber.g) << "the fill pulses";
        fuelSlider->SetValue(900.0f);
        Frames(300);  // the pulse under way ends
        const engine::Color after = fill->GetColor();
        EXPECT_FLOAT_EQ(after.r, amber.r);
        EXPECT_FLOAT_EQ(after.g, amber.g);
        EXPECT_FLOAT_EQ(after.b, amber.b);
        EXPECT_FLOAT_EQ(after.a, amber.a);
    }
}

}  // namespace
