/*
 * Types into an input field through the event system's text source and checks the stored text, the
 * displayed text and the notifications. A test focuses the field by a click or by
 * ActivateInputField, pushes characters or keys, and runs a frame before reading the outcome. The
 * fixture collects value changes and finished edits in two lists that its listeners fill. Focus
 * decides where typing goes: text pushed while no field has it is lost.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace {

using engine::InputField;
using engine::PointerPhase;
using quorvell_test::UiFixture;

class InputFieldTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        field = engine::DefaultControls::CreateInputField(canvasObject, "Email", "E-mail");
        PlaceAt(&field->GetGameObject(), {540, 1200}, {640, 120});
        field->OnValueChanged.AddListener([this](std::string text) { changes.push_back(text); });
        field->OnEndEdit.AddListener([this](std::string text) { ends.push_back(text); });
        world.Frame(FRAME);
    }
    // The listeners capture this fixture, so they are removed before the base class tears down.
    void TearDown() override {
        // The world ends after these lists; a field still focused then ends its edit.
        field->OnValueChanged.RemoveAllListeners();
        field->OnEndEdit.RemoveAllListeners();
        UiFixture::TearDown();
    }
    engine::TextInputSource& Typing() { return engine::EventSystem::Of(world).TextInput(); }

    InputField* field = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ends;
};

TEST_F(InputFieldTest, TypingIntoTheFocusedFieldRaisesValueChangedForEachChange) {
    Typing().PushText("pilot");  // nobody has the keyboard yet: dropped
    Click({540, 1200});
    EXPECT_TRUE(field->IsFocused());
    EXPECT_TRUE(Typing().IsTextWanted());
    // Each push counts as one change, so "ab", "c" and a backspace give three notifications
    // although they are read after a single frame.
    Typing().PushText("ab");
    Typing().PushText("c");
    Typing().PushBackspace();
    world.Frame(FRAME);
    EXPECT_EQ(field->GetText(), "ab");
    EXPECT_EQ(changes, (std::vector<std::string>{"ab", "abc", "ab"}));
    EXPECT_EQ(field->TextComponent()->GetText(), "ab");
    EXPECT_FALSE(field->Placeholder()->IsEnabled());
    EXPECT_TRUE(field->Caret()->IsEnabled());  // shown at once after focusing
    // Kept to show that the caret moves with the text: four more letters must push it over 40
    // units to the right.
    float caretAfterTwo = field->Caret()->GetRectTransform()->CanvasRect().x;
    Typing().PushText("cdef");
    world.Frame(FRAME);
    EXPECT_GT(field->Caret()->GetRectTransform()->CanvasRect().x, caretAfterTwo + 40.0f);
}

TEST_F(InputFieldTest, EnterOrAPressElsewhereEndsTheEdit) {
    field->ActivateInputField();
    Typing().PushText("Vega");
    Typing().PushEnter();
    Typing().PushText("x");  // after the edit ended: not typed
    world.Frame(FRAME);
    EXPECT_EQ(field->GetText(), "Vega");
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"Vega"}));

    Click({540, 1200});
    EXPECT_TRUE(field->IsFocused());
    // The field spans y 1140 to 1260, so this press misses it. The edit that ends here changed
    // nothing, yet it is reported as the second one.
    Click({540, 300});  // on nothing
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(Typing().IsTextWanted());
    EXPECT_EQ(ends.size(), 2u);
}

TEST_F(InputFieldTest, ContentTypeAndLimitDecideWhatIsTyped) {
    struct Case {
        InputField::ContentType type;
        int limit;
        std::string typed;
        std::string kept;
        std::string shown;
    };
    // A limit of 0 means no limit. Limits and mask stars count characters, not bytes: the password
    // holds a two-byte UTF-8 character, so its seven bytes show as six stars, and a limit of 3
    // keeps three such characters, six bytes. Refused characters do not use up the limit: "ab
    // c_d3ef" loses the space and the underscore first, and then five characters are kept. A minus
    // sign is kept only at the front, and a decimal point only once.
    const Case cases[] = {
        {InputField::ContentType::Standard, 0, "Nave \xC3\xA8 qui", "Nave \xC3\xA8 qui",
         "Nave \xC3\xA8 qui"},
        {InputField::ContentType::Password, 0, "s3cr\xC3\xA8t", "s3cr\xC3\xA8t", "******"},
        {InputField::ContentType::IntegerNumber, 0, "-12-3a4", "-1234", "-1234"},
        {InputField::ContentType::DecimalNumber, 0, "1.5.2x", "1.52", "1.52"},
        {InputField::ContentType::Pin, 4, "123456", "1234", "****"},
        {InputField::ContentType::Alphanumeric, 5, "ab c_d3ef", "abcd3", "abcd3"},
        {InputField::ContentType::Standard, 3, "\xC3\xA8\xC3\xA8\xC3\xA8\xC3\xA8",
         "\xC3\xA8\xC3\xA8\xC3\xA8", "\xC3\xA8\xC3\xA8\xC3\xA8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Emptied before the type and limit change, so nothing from the previous case is left in
        // the field or counts towards the new limit.
        field->SetTextWithoutNotify("");
        field->SetContentType(c.type);
        field->SetCharacterLimit(c.limit);
        field->ActivateInputField();
        Typing().PushText(c.typed);
        world.Frame(FRAME);
        EXPECT_EQ(field->GetText(), c.kept);
        EXPECT_EQ(field->DisplayedText(), c.shown);
        EXPECT_EQ(field->TextComponent()->GetText(), c.shown);
        // Ends the edit, so the next case sets up its field without focus and activates it afresh.
        field->DeactivateInputField();
    }
}

TEST_F(InputFieldTest, SettingTheTextNotifiesOnlyWhenItChanges) {
    field->SetText("Orion");
    // Setting the same text again raises nothing, and the silent setter raises nothing even for
    // new text, so one change is recorded.
    field->SetText("Orion");
    field->SetTextWithoutNotify("Lyra");
    EXPECT_EQ(changes, (std::vector<std::string>{"Orion"}));
    EXPECT_EQ(field->GetText(), "Lyra");
}

TEST_F(InputFieldTest, AFieldThatIsNotInteractableCannotBeFocused) {
    field->SetInteractable(false);
    Click({540, 1200});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(Typing().IsTextWanted());
}

}  // namespace
