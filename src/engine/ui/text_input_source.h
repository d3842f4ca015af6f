#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"

namespace engine {

/// Typing for the interface's text fields. The application feeds it (text typed, backspace,
/// enter) from its window's keyboard events; tests push text the same way. A focused text
/// field drains it every frame. It asks for the keyboard (text input on, the on-screen
/// keyboard on a phone) only while a field is focused; what is pushed while nobody wants text
/// is dropped.
class TextInputSource {
public:
    /// One piece of typing.
    struct Entry {
        /// Text typed, the backspace key or the enter key.
        enum class Kind { Text, Backspace, Enter };
        Kind kind = Kind::Text;  ///< what was typed
        std::string text;        ///< the UTF-8 text of a Text entry
    };

    /// UTF-8 text typed.
    void PushText(const std::string& utf8);
    /// The backspace key.
    void PushBackspace();
    /// The enter (return) key.
    void PushEnter();
    /// Takes everything typed since the last call.
    std::vector<Entry> Drain();

    /// True while a text field wants typing (the app turns text input on).
    bool IsTextWanted() const { return wanted; }
    /// Called by text fields as they gain and lose focus.
    void SetTextWanted(bool value);
    /// Raised with true when typing becomes wanted and false when it stops.
    Event<bool> OnTextWantedChanged;

private:
    std::vector<Entry> pending;
    bool wanted = false;
};

}  // namespace engine
