// The small interface widgets: declared tweens, drop-down options by label, two-colour toggles,
// slider value labels, delayed hiding, the confirmation popup and the log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/default_controls.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/logging.h"
#include "game/menus/top_bar_controller.h"
#include "game/presentation/disable_object.h"
#include "game/presentation/extension_methods.h"
#include "game/presentation/popup_confirmation.h"
#include "game/presentation/slider_text_value.h"
#include "game/presentation/tween_animation.h"
#include "game/presentation/ui_state_color.h"

namespace {

// Length of every simulated frame. Run divides by it, so the waits in these tests are whole
// numbers of frames.
constexpr float FRAME = 1.0f / 60.0f;

class WidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::TweenSystem::Install(world);
        // The build callback is empty, so the scene brings no objects of its own and each test
        // works with just the canvas made below.
        world.Scenes().RegisterScene("Test", [](engine::SceneBuild&) {});
        world.Scenes().LoadSceneNow("Test");
        world.Frame(FRAME);
        scene = world.Scenes().ActiveScene();
        canvas = engine::DefaultControls::CreateCanvas(*scene, "Canvas");
    }
    void Run(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame: 1.9 s gives 114 frames and 0.2 s
        // gives 12. A plain cast could lose a frame when the float division lands just under a
        // whole number.
        for (int i = 0; i < static_cast<int>(seconds / FRAME + 0.5f); ++i) {
            world.Frame(FRAME);
        }
    }
    engine::World world;
    engine::Scene* scene = nullptr;
    engine::GameObject* canvas = nullptr;
};

TEST_F(WidgetsTest, CheckRemovingAnOptionKeepsTheSelectedOneSelected) {
    engine::Dropdown* list = engine::DefaultControls::CreateDropdown(
        canvas, "List", {"none", "gate", "switch", "cargo"});
    int notified = 0;
    list->OnValueChanged.AddListener([&](int) { ++notified; });
    list->SetValue(2);  // "switch"
    // Choosing "switch" may itself notify, so the count starts again here and the check below
    // covers the removal alone.
    notified = 0;
    // "gate" is option 1 and the selection is 2, so the value has to move down to 1 to stay on
    // "switch". The listener must not hear of it, since the player's choice is unchanged.
    ExtensionMethods::RemoveByLabel(*list, "gate");  // before the selected one
    EXPECT_EQ(list->Options()[static_cast<size_t>(list->Value())].text, "switch");
    EXPECT_EQ(notified, 0);
    ExtensionMethods::RemoveByLabel(*list, "cargo");  // after it
    EXPECT_EQ(list->Options()[static_cast<size_t>(list->Value())].text, "switch");
    // A label that is not in the list changes nothing: "none" and "switch" remain.
    ExtensionMethods::RemoveByLabel(*list, "missing");
    EXPECT_EQ(list->Options().size(), 2u);
    ExtensionMethods::RemoveByLabel(*list, "switch");  // the selected one: option 0
    EXPECT_EQ(list->Value(), 0);
    EXPECT_EQ(list->Options().size(), 1u);

    // By default a label already in the list is not added again. Passing true below lets the
    // duplicate in, which is why "none" appears twice in the final order.
    ExtensionMethods::AddByLabel(*list, "none");
    EXPECT_EQ(list->Options().size(), 1u);
    ExtensionMethods::AddByLabel(*list, "none", true);
    ExtensionMethods::AddByLabel(*list, "sentinel");
    std::vector<std::string> labels;
    for (const auto& option : list->Options()) {
        labels.push_back(option.text);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"none", "none", "sentinel"}));
}

TEST_F(WidgetsTest, CheckAConfirmActionReplacesTheOneBeforeAndCancelDropsIt) {
    engine::GameObject* popupObject = engine::DefaultControls::CreateElement(canvas, "Popup");
    auto* popup = popupObject->AddComponent<PopupConfirmation>();
    std::vector<std::string> ran;
    popup->Ask("reset training", [&] { ran.push_back("training"); });
    // Cancel has to forget the action as well as hide the popup: "training" must be missing from
    // the list checked after the later Confirm.
    popup->Cancel();
    EXPECT_FALSE(popupObject->ActiveSelf());
    popup->Ask("reset tutorial", [&] { ran.push_back("tutorial"); });
    // The new action takes the place of the one given to Ask instead of joining it, so a single
    // Confirm runs one action.
    popup->SetOnConfirm([&] { ran.push_back("tutorial, asked again"); });
    popup->Confirm();
    EXPECT_EQ(ran, (std::vector<std::string>{"tutorial, asked again"}));
    EXPECT_FALSE(popupObject->ActiveSelf());
    popup->Confirm();  // nothing is left to confirm
    EXPECT_EQ(ran.size(), 1u);
}

TEST_F(WidgetsTest, CheckSmallWidgetsShowTheirStates) {
    // Two toggles of a two-colour state come back to the off colour.
    engine::Image* tab = engine::DefaultControls::CreateImage(canvas, "Tab", {10, 10}, {});
    auto* colors = tab->GetGameObject().AddComponent<UIStateColor>();
    colors->graphic = tab;
    colors->colorOn = {0.0f, 1.0f, 0.0f, 1.0f};
    colors->colorOff = {1.0f, 0.0f, 0.0f, 1.0f};
    // The first toggle gives the on colour, so a fresh component counts as off.
    colors->ToggleState();
    EXPECT_EQ(tab->GetColor(), colors->colorOn);
    colors->ToggleState();
    EXPECT_EQ(tab->GetColor(), colors->colorOff);

    // A slider label in tenths.
    engine::Slider* slider = engine::DefaultControls::CreateSlider(canvas, "Slider");
    slider->SetMaxValue(100.0f);
    engine::Text* label = engine::DefaultControls::CreateText(canvas, "Value", "");
    auto* value = slider->GetGameObject().AddComponent<SliderTextValue>();
    value->textValue = label;
    value->divideBy = 10.0f;
    // A frame passes between adding the component and moving the slider. None passes before the
    // label is read, so the text has to change within SetValue itself: 25 divided by 10 shows as
    // "2.5".
    world.Frame(FRAME);
    slider->SetValue(25.0f);
    EXPECT_EQ(label->GetText(), "2.5");

    // The countdown counts whole hours past a day.
    EXPECT_EQ(TopBarController::FormatRemaining(89.0), " 00:01:29");
    // This is 93909.7 seconds. The hours run on to 26 instead of wrapping at 24, and the fraction
    // is cut off, not rounded up to 10 seconds.
    EXPECT_EQ(TopBarController::FormatRemaining(26 * 3600 + 5 * 60 + 9.7), " 26:05:09");
    // A time already past shows as zero, not as negative digits.
    EXPECT_EQ(TopBarController::FormatRemaining(-3.0), " 00:00:00");
}

TEST_F(WidgetsTest, CheckDelayedHidingActsTwoSecondsAfterEachShowing) {
    engine::GameObject* note = engine::DefaultControls::CreateElement(canvas, "Note");
    // Hidden before the component is added, so the first showing in the loop is a real activation,
    // just like the second.
    note->SetActive(false);
    auto* hide = note->AddComponent<DisableObject>();
    hide->behaviour = DisableObject::Behaviour::Disable;
    hide->delay = 2.0f;
    // The second round shows that the delay starts afresh with each activation and does not carry
    // on from the first.
    for (int showing = 0; showing < 2; ++showing) {
        note->SetActive(true);
        // The checks sit on both sides of the 2 s delay: 114 frames are about 1.9 s, and 12 more
        // make about 2.1 s.
        Run(1.9f);
        EXPECT_TRUE(note->ActiveSelf());
        Run(0.2f);
        EXPECT_FALSE(note->ActiveSelf());
    }
}

TEST_F(WidgetsTest, CheckATweenWithoutTargetAnimatesItsOwnObject) {
    engine::GameObject* panel = engine::DefaultControls::CreateElement(canvas, "Panel");
    // The panel stays inactive while its tweens are filled in, so activating it below starts them
    // with the list complete.
    panel->SetActive(false);
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0.4f);
    auto* tweens = panel->AddComponent<TweenAnimation>();
    Halbrenn::Tween::TweenParameters fade;
    fade.type = Halbrenn::Tween::TweenType::Fade;
    fade.StartingValue = false;  // from the present opacity
    // A fade takes its opacity from the first component, so this one ends at 1.
    fade.to = {1.0f, 0.0f, 0.0f};
    fade.time = 1.0f;
    Halbrenn::Tween::TweenParameters grow;
    grow.type = Halbrenn::Tween::TweenType::Scale;
    grow.from = {0.5f, 0.5f, 1.0f};
    grow.to = {1.0f, 1.0f, 1.0f};
    grow.time = 1.0f;
    tweens->tweens = {fade, grow};
    panel->SetActive(true);
    // The tween was given no target, and activation writes the component's own object into the
    // stored entry.
    EXPECT_EQ(tweens->tweens[0].target.Get(), panel);
    // The starting scale is applied on activation, before any frame has run.
    EXPECT_FLOAT_EQ(panel->GetTransform().LocalScale().x, 0.5f);
    Run(0.5f);
    // Halfway from 0.4 to 1, a straight line would give about 0.7. The wide band leaves room for
    // easing, yet still fails if the fade has not moved or has already finished.
    EXPECT_GT(group->Alpha(), 0.45f);
    EXPECT_LT(group->Alpha(), 0.95f);
    Run(0.6f);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(panel->GetTransform().LocalScale().x, 1.0f);
}

TEST(LoggingTest, CheckTheLogWritesItsLines) {
    engine::Debug::SetEcho(false);
    std::vector<std::string> lines;
    const auto listener = engine::Debug::OnMessage().AddListener(
        [&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    Logging::Log("User data succesfully saved!");
    // The listener holds a reference to the local vector, so it has to go before the test returns,
    // or a later message would write to a dead object.
    engine::Debug::OnMessage().RemoveListener(listener);
    engine::Debug::SetEcho(true);
    EXPECT_EQ(lines, (std::vector<std::string>{"User data succesfully saved!"}));
}

}  // namespace
