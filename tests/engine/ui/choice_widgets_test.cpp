/*
 * Drives toggles and dropdowns with simulated clicks and checks their state, their visible parts
 * and the notifications they raise. Listeners append each notified value to a vector, so one
 * comparison covers both which changes were announced and in what order. The dropdown tests share
 * a fixture whose SetUp builds a three-option field, and whose helpers read the caption and find
 * the rows of the open list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/dropdown.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "ui_fixture.h"

namespace {

using engine::Dropdown;
using engine::Toggle;
using engine::Vec2;
using quorvell_test::UiFixture;

class ChoiceWidgetsTest : public UiFixture {};

TEST_F(ChoiceWidgetsTest, AClickFlipsAToggleAndItsCheckMarkFollows) {
    Toggle* toggle =
        engine::DefaultControls::CreateToggle(canvasObject, "Training", "Training level");
    PlaceAt(&toggle->GetGameObject(), {540, 960}, {560, 96});
    std::vector<bool> changes;
    toggle->OnValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    EXPECT_FALSE(toggle->CheckGraphic()->IsActiveAndEnabled());
    Click({540, 960});
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(toggle->CheckGraphic()->IsActiveAndEnabled());
    Click({540, 960});
    // The two clicks have left the toggle off, so this is a real change, yet the list below still
    // holds only the two clicked values.
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(ChoiceWidgetsTest, InAGroupOnlyOneToggleIsOnAndTheLastCannotBeTurnedOff) {
    auto* group = canvasObject->AddComponent<engine::ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        Toggle* toggle = engine::DefaultControls::CreateToggle(canvasObject, "Lang", "Language");
        // Centres at y 400, 600 and 800 with a height of 96 keep the toggles apart, so a click
        // hits just one of them.
        PlaceAt(&toggle->GetGameObject(), {540, 400.0f + 200.0f * i}, {560, 96});
        toggle->SetGroup(group);
        toggles.push_back(toggle);
    }
    Click({540, 400});
    Click({540, 800});
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[2]->IsOn());
    Click({540, 800});  // the only one on stays on
    EXPECT_TRUE(toggles[2]->IsOn());
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[2]}));
    // With switching off allowed, the same click that was refused above now leaves the group with
    // nothing on.
    group->SetAllowSwitchOff(true);
    Click({540, 800});
    EXPECT_FALSE(group->AnyTogglesOn());
}

class DropdownTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        dropdown = engine::DefaultControls::CreateDropdown(canvasObject, "Parents",
                                                           {"none", "gate_0", "switch_0"});
        PlaceAt(&dropdown->GetGameObject(), {540, 1400}, {640, 120});
        dropdown->OnValueChanged.AddListener([this](int index) { changes.push_back(index); });
    }
    std::string Caption() const { return dropdown->CaptionText()->GetText(); }
    // Needs an open list whose layout is up to date, since the row is looked up by name under the
    // list object and used without a null check.
    Vec2 RowCentre(int index) const {
        engine::GameObject* row =
            dropdown->ListObject()->Find("Content/Item " + std::to_string(index));
        return row->GetComponent<engine::RectTransform>()->CanvasRect().Center();
    }
    Dropdown* dropdown = nullptr;
    std::vector<int> changes;
};

TEST_F(DropdownTest, AClickOpensTheListAndChoosingAnOptionSelectsItAndCloses) {
    EXPECT_EQ(Caption(), "none");
    Click({540, 1400});
    ASSERT_TRUE(dropdown->IsExpanded());
    // The rows get their places from the layout, so it has to run before RowCentre reads a
    // rectangle.
    canvas->UpdateLayout();
    Vec2 second = RowCentre(2);
    // The field is centred at 1400 and 120 high, so its lower edge is 1400 - 60 = 1340.
    EXPECT_LT(second.y, 1340.0f);  // the list opens below the field
    Click(second);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_EQ(Caption(), "switch_0");
    EXPECT_EQ(changes, (std::vector<int>{2}));
    world.Frame(FRAME);  // the list is gone at the end of the frame
    EXPECT_EQ(canvasObject->Find("Dropdown List"), nullptr);
}

TEST_F(DropdownTest, APressBesideTheOpenListClosesItWithoutChoosing) {
    Click({540, 1400});
    // The field spans x 220 to 860, so this press lands to the left of it.
    Click({100, 200});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_TRUE(changes.empty());
}

TEST_F(DropdownTest, OptionsCanBeAddedAndClearedAndTheValueStaysAmongThem) {
    // An index past the end is clamped to the last option: 7 becomes 2 while there are three
    // options. After one more is added, 3 is a valid index.
    dropdown->SetValue(7);
    EXPECT_EQ(dropdown->Value(), 2);
    dropdown->AddOptions(std::vector<std::string>{"asteroid_0"});
    dropdown->SetValue(3);
    EXPECT_EQ(Caption(), "asteroid_0");
    // Clearing puts the value back to 0 without a notification, so the recorded changes stay at 2
    // and 3.
    dropdown->ClearOptions();
    EXPECT_EQ(dropdown->Value(), 0);
    EXPECT_EQ(Caption(), "");
    EXPECT_EQ(changes, (std::vector<int>{2, 3}));
}

}  // namespace
