#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/slider.h"
#include "ui_fixture.h"

namespace {

using engine::PointerPhase;
using engine::Slider;
using quorvell_test::UiFixture;

class SliderTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        slider = engine::DefaultControls::CreateSlider(canvasObject, "Lives", {640, 64});
        PlaceAt(&slider->GetGameObject(), {540, 960}, {640, 64});
        slider->OnValueChanged.AddListener([this](float v) { changes.push_back(v); });
    }
    Slider* slider = nullptr;
    std::vector<float> changes;
};

TEST_F(SliderTest, TheValueStaysInRangeAndEachActualChangeIsReportedOnce) {
    slider->SetMaxValue(10.0f);
    slider->SetWholeNumbers(true);
    struct Step {
        float set;
        float expected;
    };
    const Step steps[] = {
        {4.6f, 5.0f},    // rounded to a whole number
        {5.2f, 5.0f},    // rounds to the same value: no change, no notice
        {15.0f, 10.0f},  // clamped to the maximum
        {12.0f, 10.0f},  // still the maximum: no notice
        {-3.0f, 0.0f},   // clamped to the minimum
    };
    for (const Step& step : steps) {
        slider->SetValue(step.set);
        EXPECT_FLOAT_EQ(slider->Value(), step.expected);
    }
    EXPECT_EQ(changes, (std::vector<float>{5.0f, 10.0f, 0.0f}));
}

TEST_F(SliderTest, LoweringTheMaximumBelowTheValueClampsItWithOneNotice) {
    slider->SetMaxValue(100.0f);
    slider->SetValue(80.0f);
    changes.clear();
    slider->SetMaxValue(50.0f);
    EXPECT_FLOAT_EQ(slider->Value(), 50.0f);
    slider->SetMaxValue(60.0f);  // raising it again leaves the value alone
    EXPECT_FLOAT_EQ(slider->Value(), 50.0f);
    EXPECT_EQ(changes, (std::vector<float>{50.0f}));
}

TEST_F(SliderTest, PressingAndDraggingAlongTheTrackSetsTheValue) {
    slider->SetMaxValue(4.0f);
    slider->SetWholeNumbers(true);
    // The handle travels between the track's ends minus half a handle on each side.
    Pointer(PointerPhase::Down, {540, 960});
    EXPECT_FLOAT_EQ(slider->Value(), 2.0f);
    Pointer(PointerPhase::Move, {800, 960});
    Pointer(PointerPhase::Move, {1000, 960});  // beyond the end: stays at the maximum
    Pointer(PointerPhase::Move, {1060, 940});
    Pointer(PointerPhase::Up, {1060, 940});
    EXPECT_FLOAT_EQ(slider->Value(), 4.0f);
    EXPECT_EQ(changes, (std::vector<float>{2.0f, 4.0f}));
    EXPECT_FLOAT_EQ(slider->FillRect()->AnchorMax().x, 1.0f);
}

TEST_F(SliderTest, ASliderThatIsNotInteractableIgnoresThePointer) {
    slider->SetInteractable(false);
    Pointer(PointerPhase::Down, {800, 960});
    Pointer(PointerPhase::Up, {800, 960});
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
    EXPECT_TRUE(changes.empty());
}

}  // namespace
