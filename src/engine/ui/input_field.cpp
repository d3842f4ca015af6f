/*
 * Edits a string at its end and mirrors it to a label, a placeholder and a caret. While the field
 * is focused, Update turns queued input into Type, Backspace or the end of the edit. Typed and set
 * text passes through Filter, and the result is stored by Assign, which refreshes the label before
 * it raises OnValueChanged. Focus is held both here and in the event system, so it should change
 * only through ActivateInputField and DeactivateInputField, which update the two together.
 */
#include "engine/ui/input_field.h"

#include <cmath>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/text/utf8.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

constexpr const char* EMAIL_SYMBOLS = "!#$%&'*+-/=?^_`{|}~.@";
constexpr float CARET_WIDTH = 4.0f;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsAsciiLetterOrDigit(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

bool InputField::Accepts(const std::string& current, const std::string& character) const {
    if (characterLimit > 0 &&
        Utf8::CodePointCount(current) >= static_cast<size_t>(characterLimit)) {
        return false;
    }
    unsigned char first = static_cast<unsigned char>(character[0]);
    // Tested before the control characters below, which would otherwise refuse the newline as
    // well.
    if (character == "\n") {
        return lineType == LineType::MultiLineNewline && contentType == ContentType::Standard;
    }
    // This also keeps a zero byte away from strchr, which would match it with the end of the
    // symbol list.
    if (first < 0x20 || first == 0x7F) {
        return false;
    }
    bool ascii = character.size() == 1;
    char c = character[0];
    switch (contentType) {
        case ContentType::Standard:
        case ContentType::Password:
            return true;
        case ContentType::EmailAddress:
            return ascii && (IsAsciiLetterOrDigit(c) || std::strchr(EMAIL_SYMBOLS, c) != nullptr);
        case ContentType::Alphanumeric:
            return ascii && IsAsciiLetterOrDigit(c);
        case ContentType::Pin:
            return ascii && IsDigit(c);
        case ContentType::IntegerNumber:
            return ascii && (IsDigit(c) || (c == '-' && current.empty()));
        case ContentType::DecimalNumber:
            return ascii && (IsDigit(c) || (c == '-' && current.empty()) ||
                             (c == '.' && current.find('.') == std::string::npos));
    }
    return false;
}

std::string InputField::Filter(const std::string& typed) const {
    std::string accepted;
    std::string current = text;
    for (size_t at = 0; at < typed.size();) {
        size_t next = Utf8::NextBoundary(typed, at);
        std::string character = typed.substr(at, next - at);
        if (character == "\r") {
            character = "\n";
        }
        // Each accepted character counts when the next is judged: in an empty decimal field
        // "1.2.3" becomes "1.23", and with a limit of 5 typing "defg" after "abc" adds only "de".
        if (Accepts(current, character)) {
            current += character;
            accepted += character;
        }
        at = next;
    }
    return accepted;
}

void InputField::Assign(std::string value, bool notify) {
    if (value == text) {
        return;
    }
    text = std::move(value);
    ShowText();
    if (notify) {
        OnValueChanged.Invoke(text);
    }
}

void InputField::Replace(const std::string& value, bool notify) {
    // The new text is filtered as if typed into an empty field.
    std::string previous;
    previous.swap(text);
    std::string filtered = Filter(value);
    // The old text is put back before Assign, which compares against it; otherwise setting the
    // same text again would count as a change and raise the event.
    text.swap(previous);
    Assign(filtered, notify);
}

void InputField::SetText(const std::string& value) {
    Replace(value, true);
}

void InputField::SetTextWithoutNotify(const std::string& value) {
    Replace(value, false);
}

void InputField::SetCharacterLimit(int value) {
    characterLimit = value < 0 ? 0 : value;
    if (characterLimit > 0 && Utf8::CodePointCount(text) > static_cast<size_t>(characterLimit)) {
        Assign(Utf8::Prefix(text, static_cast<size_t>(characterLimit)), true);
    }
}

void InputField::Type(const std::string& typed) {
    std::string added = Filter(typed);
    if (!added.empty()) {
        Assign(text + added, true);
    }
}

void InputField::Backspace() {
    // A copy is shortened so that Assign can still compare with the old text.
    std::string shorter = text;
    if (Utf8::PopBack(shorter)) {
        Assign(shorter, true);
    }
}

std::string InputField::DisplayedText() const {
    if (contentType == ContentType::Password || contentType == ContentType::Pin) {
        return std::string(Utf8::CodePointCount(text), '*');
    }
    return text;
}

void InputField::ActivateInputField() {
    if (focused || !IsInteractable()) {
        return;
    }
    focused = true;
    // The blink is timed from this moment, so the caret starts in its visible half.
    focusTime = Time::RealTime();
    EventSystem::Of(GetGameObject().GetScene().GetWorld()).SetFocusedField(this);
    ShowText();
}

void InputField::DeactivateInputField() {
    if (!focused) {
        return;
    }
    // Cleared before anything is called, so a nested call returns at the test above and OnEndEdit
    // is raised once per edit.
    focused = false;
    EventSystem& events = EventSystem::Of(GetGameObject().GetScene().GetWorld());
    // Another field may already have taken the focus, and its entry must stay.
    if (events.FocusedField() == this) {
        events.SetFocusedField(nullptr);
    }
    ShowText();
    PlaceCaret();
    OnEndEdit.Invoke(text);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    (void)eventData;
    ActivateInputField();
}

void InputField::Update() {
    if (!focused) {
        return;
    }
    TextInputSource& input = EventSystem::Of(GetGameObject().GetScene().GetWorld()).TextInput();
    for (const auto& entry : input.Drain()) {
        // An enter or a listener may have ended the edit on an earlier entry; the rest of the
        // batch is then not typed.
        if (!focused) {
            break;
        }
        switch (entry.kind) {
            case TextInputSource::Entry::Kind::Text:
                Type(entry.text);
                break;
            case TextInputSource::Entry::Kind::Backspace:
                Backspace();
                break;
            case TextInputSource::Entry::Kind::Enter:
                if (lineType == LineType::MultiLineNewline) {
                    Type("\n");
                } else {
                    DeactivateInputField();
                }
                break;
        }
    }
}

void InputField::ShowText() {
    if (Graphic* hint = placeholder.Get()) {
        hint->SetEnabled(text.empty());
    }
    Text* label = textComponent.Get();
    if (!label) {
        return;
    }
    label->SetText(DisplayedText());
    // The label's own alignment is saved once, before the code below first overwrites it, so that
    // it can be restored when the edit ends.
    if (!alignmentSaved) {
        savedAlignment = label->Alignment();
        alignmentSaved = true;
    }
    // A one-line text longer than the field shows its end while it is being typed.
    TextAlignment shown = savedAlignment;
    auto* rt = label->GetRectTransform();
    if (focused && lineType == LineType::SingleLine && rt &&
        label->PreferredWidth() > rt->GetRect().width) {
        // Keeps the row and takes its right-hand column, so the overflow runs out on the left.
        // MiddleLeft has vertical part 1, which gives 1 * 3 + 2 = 5.
        shown = static_cast<TextAlignment>(VerticalPart(savedAlignment) * 3 + 2);
    }
    label->SetAlignment(shown);
}

void InputField::PlaceCaret() {
    Graphic* mark = caret.Get();
    if (!mark) {
        return;
    }
    // At the default rate of 0.85 a blink lasts about 1.18 seconds and the caret shows for the
    // first 0.59. A rate of 0 or less gives a steady caret.
    float period = caretBlinkRate > 0.0f ? 1.0f / caretBlinkRate : 0.0f;
    double since = Time::RealTime() - focusTime;
    bool visible = focused && (period <= 0.0f || std::fmod(since, period) < period * 0.5);
    mark->SetEnabled(visible);
    Text* label = textComponent.Get();
    auto* markRect = mark->GetRectTransform();
    auto* labelRect = label ? label->GetRectTransform() : nullptr;
    if (!visible || !markRect || !labelRect) {
        return;
    }
    Rect at = label->CaretRect(CARET_WIDTH);
    Vec2 middle = labelRect->GetRect().Center();
    markRect->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {at.x - middle.x, at.y - middle.y},
                    {at.width, at.height});
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    // Several setters, such as those for the content type and the label, only store their value;
    // this refresh makes the change visible.
    ShowText();
    PlaceCaret();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // A field disabled in the middle of an edit still raises OnEndEdit and gives up the keyboard.
    DeactivateInputField();
}

}  // namespace engine
