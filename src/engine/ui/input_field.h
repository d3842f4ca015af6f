#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/text/text_alignment.h"
#include "engine/ui/graphic.h"
#include "engine/ui/i_pointer_click_handler.h"
#include "engine/ui/scene_event.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine {

/// A one-line (or many-line) text entry. A click gives it the keyboard: typing from the
/// event system's text input source goes in, filtered by the content type and cut at the
/// character limit, each change raising OnValueChanged; losing focus or pressing enter on a
/// one-line field ends the edit and raises OnEndEdit. Passwords and pins show one '*' per
/// character. The placeholder shows while the field is empty; a blinking caret follows the
/// last character while focused.
class InputField : public Selectable, public IPointerClickHandler {
public:
    /// What may be typed and how it shows.
    enum class ContentType {
        Standard,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        EmailAddress,
        Password,
        Pin
    };
    /// Whether enter ends the edit or starts a new line.
    enum class LineType { SingleLine, MultiLineNewline };

    /// Raised with the new text after each change.
    SceneEvent<std::string> OnValueChanged;
    /// Raised with the text when an edit ends (focus lost, or enter on a one-line field).
    SceneEvent<std::string> OnEndEdit;

    /// The text (UTF-8), unmasked.
    const std::string& GetText() const { return text; }
    /// Sets the text (filtered and cut like typing), raising OnValueChanged on change.
    void SetText(const std::string& value);
    /// Sets the text without raising OnValueChanged.
    void SetTextWithoutNotify(const std::string& value);
    /// What may be typed.
    ContentType GetContentType() const { return contentType; }
    /// Sets what may be typed.
    void SetContentType(ContentType value) { contentType = value; }
    /// Whether enter ends the edit or starts a new line.
    LineType GetLineType() const { return lineType; }
    /// Sets the line type.
    void SetLineType(LineType value) { lineType = value; }
    /// Most characters (code points) the text may hold; 0: no limit.
    int CharacterLimit() const { return characterLimit; }
    /// Sets the limit (the text is cut to it).
    void SetCharacterLimit(int value);
    /// Blinks per second of the caret.
    float CaretBlinkRate() const { return caretBlinkRate; }
    /// Sets the caret's blink rate.
    void SetCaretBlinkRate(float value) { caretBlinkRate = value; }

    /// The label that shows the text, or null.
    Text* TextComponent() const { return textComponent.Get(); }
    /// Sets the label that shows the text.
    void SetTextComponent(Text* value) { textComponent = value; }
    /// The graphic shown while the field is empty, or null.
    Graphic* Placeholder() const { return placeholder.Get(); }
    /// Sets the graphic shown while empty.
    void SetPlaceholder(Graphic* value) { placeholder = value; }
    /// The caret graphic (its rect is moved after the last character), or null.
    Graphic* Caret() const { return caret.Get(); }
    /// Sets the caret graphic; it should be a child of the text label.
    void SetCaret(Graphic* value) { caret = value; }

    /// True while the field has the keyboard.
    bool IsFocused() const { return focused; }
    /// Gives the field the keyboard.
    void ActivateInputField();
    /// Takes the keyboard away, ending the edit (OnEndEdit).
    void DeactivateInputField();
    /// The text as shown: masked for passwords and pins.
    std::string DisplayedText() const;
    /// The part of `typed` the field accepts at its end, by content type and limit.
    std::string Filter(const std::string& typed) const;

    void OnPointerClick(PointerEventData& eventData) override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void Assign(std::string value, bool notify);
    void Replace(const std::string& value, bool notify);
    void Type(const std::string& typed);
    void Backspace();
    bool Accepts(const std::string& current, const std::string& character) const;
    void ShowText();
    void PlaceCaret();

    std::string text;
    Handle<Text> textComponent;
    Handle<Graphic> placeholder;
    Handle<Graphic> caret;
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    int characterLimit = 0;
    float caretBlinkRate = 0.85f;
    double focusTime = 0.0;
    bool focused = false;
    bool alignmentSaved = false;
    TextAlignment savedAlignment = TextAlignment::MiddleLeft;
};

}  // namespace engine
