// The control panel's small validators: numbers read and written alike on every device, the
// range check of a text input, how a field group resets and shows itself, and the
// dependencies that show an element only while all their conditions hold.
#include <gtest/gtest.h>

#include <locale>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/ui/default_controls.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/editor/panel/input_field_check.h"
#include "game/editor/panel/input_value_check.h"
#include "game/editor/panel/input_value_dependency.h"
#include "game/editor/panel/number_text.h"

namespace {

using engine::DefaultControls;
using Quorvell::Validator::InputValueDependency;
using Quorvell::Validator::Operator;

constexpr float FRAME = 1.0f / 60.0f;

// A device whose number format writes a half as "0,5".
struct DecimalComma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character with value 3 asks for groups of three digits, so a number formatted with this
    // locale would show 1250 as 1.250.
    std::string do_grouping() const override { return "\3"; }
};

// Puts a decimal-comma number format in place for the test's length.
class DecimalCommaDevice {
public:
    // std::locale::global returns the locale it replaces, so one call both installs the new one
    // and saves the old. The locale owns the facet made with new and deletes it, so nothing here
    // has to.
    DecimalCommaDevice()
        : previous(std::locale::global(std::locale(std::locale::classic(), new DecimalComma))) {}
    // Runs also when an ASSERT leaves the test early, so the comma format cannot leak into later
    // tests.
    ~DecimalCommaDevice() { std::locale::global(previous); }

private:
    std::locale previous;
};

class PanelValidatorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene is empty; the canvas is added by hand after loading because it needs the
        // active scene.
        world.Scenes().RegisterScene("Test", [](engine::SceneBuild&) {});
        world.Scenes().LoadSceneNow("Test");
        world.Frame(FRAME);
        canvas = DefaultControls::CreateCanvas(*world.Scenes().ActiveScene(), "Canvas");
    }
    engine::World world;
    engine::GameObject* canvas = nullptr;
};

TEST(NumberTextTest, CheckNumbersReadTheSameOnADecimalCommaDevice) {
    const DecimalCommaDevice device;
    // If the comma were not in force the checks below would pass without proving anything, so the
    // test stops here.
    ASSERT_EQ(std::use_facet<std::numpunct<char>>(std::locale()).decimal_point(), ',');
    struct Case {
        const char* text;
        std::optional<float> number;
    };
    // Apart from blanks around it, the whole text must be one number: " 1.5 " reads but "5 5" does
    // not. A comma is refused even though the device uses it, and 1e400, too large for a float,
    // gives no number rather than infinity.
    const Case cases[] = {{"0.5", 0.5f},         {" 1.5 ", 1.5f},       {"-3", -3.0f},
                          {"+2", 2.0f},          {"1e2", 100.0f},       {"0,5", std::nullopt},
                          {"", std::nullopt},    {"abc", std::nullopt}, {"1.2.3", std::nullopt},
                          {"inf", std::nullopt}, {"nan", std::nullopt}, {"1e400", std::nullopt},
                          {"-", std::nullopt},   {"5 5", std::nullopt}};
    for (const Case& c : cases) {
        EXPECT_EQ(NumberText::ParseFloat(c.text), c.number) << c.text;
    }
    EXPECT_EQ(NumberText::Format(0.5f), "0.5");
    // No separator may appear after the 1, although the device groups its thousands.
    EXPECT_EQ(NumberText::Format(-1250.25f), "-1250.25");
    EXPECT_EQ(NumberText::Format(12), "12");
    // The written text must have enough digits to read back as exactly the same float, since the
    // optional compares with ==.
    for (const float value : {0.1f, 0.33f, 2.5f, 359.99f, -0.01f}) {
        EXPECT_EQ(NumberText::ParseFloat(NumberText::Format(value)), value) << value;
    }
}

TEST(NumberTextTest, CheckWholeNumbersRefuseFractionsAndOverflow) {
    EXPECT_EQ(NumberText::ParseInt("7"), 7);
    EXPECT_EQ(NumberText::ParseInt("-2"), -2);
    // Refused rather than cut to 2.
    EXPECT_EQ(NumberText::ParseInt("2.5"), std::nullopt);
    // Larger than the 32-bit maximum of 2147483647, so it must be refused and not wrapped round.
    EXPECT_EQ(NumberText::ParseInt("99999999999"), std::nullopt);
    EXPECT_EQ(NumberText::ParseInt("x1"), std::nullopt);
}

TEST_F(PanelValidatorsTest, CheckAValueCheckPutsATypedNumberBackInItsRange) {
    engine::InputField* input = DefaultControls::CreateInputField(canvas, "Input", "");
    // No field is handed to the check: it sits on the input's own object and rewrites that input's
    // text.
    auto* check = input->GetGameObject().AddComponent<InputValueCheck>();
    check->checkEnabled = true;
    check->minValue = 0.0f;
    check->maxValue = 10.0f;
    struct Case {
        const char* typed;
        const char* shown;
    };
    // 12 is above 10 and becomes 10, and -3 becomes 0. A text that is no number, or is empty,
    // stays as typed.
    const Case cases[] = {{"12", "10"}, {"-3", "0"}, {"7", "7"}, {"x", "x"}, {"", ""}};
    for (const Case& c : cases) {
        // Sets the text without raising the change event, so the direct call below is what runs
        // the check.
        input->SetTextWithoutNotify(c.typed);
        check->CheckValue(c.typed);
        EXPECT_EQ(input->GetText(), c.shown) << c.typed;
    }
    // The limits stay set, so 12 remaining as typed shows that the switch alone turns the check
    // off.
    check->checkEnabled = false;
    input->SetTextWithoutNotify("12");
    check->CheckValue("12");
    EXPECT_EQ(input->GetText(), "12");
}

// One group is reused with four kinds of control. initialValue is a text, and ResetValue reads it
// by the kind of field: as text, as true, as an option index or as a number.
TEST_F(PanelValidatorsTest, CheckEachKindOfGroupResetsToItsInitialValue) {
    engine::GameObject* row = DefaultControls::CreateElement(canvas, "Row");
    auto* group = row->AddComponent<InputFieldCheck>();
    engine::InputField* a = DefaultControls::CreateInputField(row, "A", "");
    engine::InputField* b = DefaultControls::CreateInputField(row, "B", "");
    a->SetText("4");
    b->SetText("5");
    group->fields = {a, b};
    // initialValue is still empty here, and both fields must be cleared, not just the first.
    group->ResetValue();
    EXPECT_EQ(a->GetText(), "");
    EXPECT_EQ(b->GetText(), "");
    group->initialValue = "0";
    group->ResetValue();
    EXPECT_EQ(b->GetText(), "0");

    engine::Toggle* toggle = DefaultControls::CreateToggle(row, "T", "");
    group->fields = {toggle};
    group->initialValue = "";
    // Switched on first, so the reset has something to undo; an empty initial value means off.
    toggle->SetIsOn(true);
    group->ResetValue();
    EXPECT_FALSE(toggle->IsOn());
    group->initialValue = "true";
    group->ResetValue();
    EXPECT_TRUE(toggle->IsOn());

    engine::Dropdown* list = DefaultControls::CreateDropdown(row, "L", {"-", "x", "y"});
    group->fields = {list};
    // An index counted from 0, so it selects the third option, "y".
    group->initialValue = "2";
    group->ResetValue();
    EXPECT_EQ(list->Value(), 2);

    engine::Slider* slider = DefaultControls::CreateSlider(row, "S");
    // The maximum is raised so that 2.5 lies inside the slider's range.
    slider->SetMaxValue(10.0f);
    group->fields = {slider};
    group->initialValue = "2.5";
    group->ResetValue();
    EXPECT_FLOAT_EQ(slider->Value(), 2.5f);
    group->initialValue = "";
    group->ResetValue();
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);

    group->fields.clear();
    group->ResetValue();  // nothing to reset, nothing breaks
}

TEST_F(PanelValidatorsTest, CheckAGroupShowsByTypeByParentAndByValue) {
    engine::GameObject* row = DefaultControls::CreateElement(canvas, "Row");
    auto* group = row->AddComponent<InputFieldCheck>();
    group->CheckObjectType("planet");  // without checkObjectId nothing changes
    EXPECT_TRUE(row->ActiveSelf());
    group->checkObjectId = true;
    // One match in the list is enough to show the row: "gate" is the second entry.
    group->idEqualsTo = {"sentinel", "gate"};
    group->CheckObjectType("planet");
    EXPECT_FALSE(row->ActiveSelf());
    group->CheckObjectType("gate");
    EXPECT_TRUE(row->ActiveSelf());

    // The parent is a sibling of the row on the canvas, so switching it does not touch the row by
    // itself; the row follows when CheckParent runs.
    engine::GameObject* parent = DefaultControls::CreateElement(canvas, "Parent");
    group->checkParent = true;
    group->activeParent = parent;
    parent->SetActive(false);
    group->CheckParent();
    EXPECT_FALSE(row->ActiveSelf());
    parent->SetActive(true);
    group->CheckParent();
    EXPECT_TRUE(row->ActiveSelf());

    group->checkValue = true;
    group->valueGreaterThan = 0.0f;
    // The comparison is strict: 0 is not greater than 0, so the row hides.
    group->CheckValue("0");
    EXPECT_FALSE(row->ActiveSelf());
    group->CheckValue("not a number");
    EXPECT_FALSE(row->ActiveSelf()) << "a text that is no number changes nothing";
    group->CheckValue("0.5");
    EXPECT_TRUE(row->ActiveSelf());
}

TEST_F(PanelValidatorsTest, CheckADependencyShowsOnlyWhileAllItsConditionsHold) {
    engine::Slider* slider = DefaultControls::CreateSlider(canvas, "Slider");
    slider->SetMaxValue(10.0f);
    engine::InputField* input = DefaultControls::CreateInputField(canvas, "Input", "");
    engine::GameObject* shown = DefaultControls::CreateElement(canvas, "Shown");
    // Switched off before the component is added, so it does not evaluate until its conditions are
    // in place.
    shown->SetActive(false);
    auto* dependency = shown->AddComponent<InputValueDependency>();
    Quorvell::Validator::ValidateSlider moving;
    moving.Is = Operator::Greater;
    moving.value = 0.0f;
    moving.field = slider;
    Quorvell::Validator::ValidateInput once;
    once.Is = Operator::Equal;
    once.value = 1.0f;
    once.field = input;
    // The lists take copies, so each condition must be filled in before this point; later changes
    // to moving or once would have no effect.
    dependency->validateSliders = {moving};
    dependency->validateInputs = {once};
    shown->SetActive(true);  // created now: it evaluates both at once
    // The conditions are not met yet, so the element hides itself again right after being switched
    // on.
    EXPECT_FALSE(shown->ActiveSelf());

    struct Case {
        float slider;
        const char* text;
        bool shown;
    };
    // The text "abc" is no number and does not undo the condition met by the earlier "1", so a
    // slider at 3.0 shows the element. "1.0" matches because values are compared as numbers, not
    // as text.
    const Case cases[] = {{2.0f, "0", false},  {2.0f, "1", true},  {0.0f, "1", false},
                          {3.0f, "abc", true}, {3.0f, "2", false}, {3.0f, "1.0", true},
                          {0.5f, "1", true}};
    for (const Case& c : cases) {
        // Nothing calls the dependency here; the two setters have to reach it by their change
        // events. They must do so while the element is hidden too, or it could not show itself
        // again.
        slider->SetValue(c.slider);
        input->SetText(c.text);
        EXPECT_EQ(shown->ActiveSelf(), c.shown) << c.slider << " " << c.text;
    }

    // Less, and an operator the game does not know, which changes nothing.
    Quorvell::Validator::ValidateField less{Operator::Less, 5.0f};
    // 4 is less than 5, so the element stays shown; the 6 below fails the same condition and hides
    // it.
    dependency->CheckFieldValidity(0, less, 4.0f);
    EXPECT_TRUE(shown->ActiveSelf());
    dependency->CheckFieldValidity(0, less, 6.0f);
    EXPECT_FALSE(shown->ActiveSelf());
    // 7 matches no known operator. The element is hidden when this is checked and has to stay so.
    const Quorvell::Validator::ValidateField unknown{static_cast<Operator>(7), 0.0f};
    dependency->CheckFieldValidity(0, unknown, 4.0f);
    EXPECT_FALSE(shown->ActiveSelf());
    // Three more calls with 0 as the first argument still leave a single entry, so repeated checks
    // do not pile up.
    EXPECT_EQ(dependency->validFields.size(), 1u);
}

}  // namespace
