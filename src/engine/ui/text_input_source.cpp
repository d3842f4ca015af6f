/*
 * Queues typing behind a single wanted flag, so that text, backspace and enter leave Drain in the
 * order they were pushed.
 */
#include "engine/ui/text_input_source.h"

namespace engine {

void TextInputSource::PushText(const std::string& utf8) {
    if (wanted && !utf8.empty()) {
        pending.push_back({Entry::Kind::Text, utf8});
    }
}

void TextInputSource::PushBackspace() {
    if (wanted) {
        pending.push_back({Entry::Kind::Backspace, {}});
    }
}

void TextInputSource::PushEnter() {
    if (wanted) {
        pending.push_back({Entry::Kind::Enter, {}});
    }
}

std::vector<TextInputSource::Entry> TextInputSource::Drain() {
    std::vector<Entry> taken;
    // Swapping empties the queue without copying any strings.
    taken.swap(pending);
    return taken;
}

void TextInputSource::SetTextWanted(bool value) {
    if (wanted == value) {
        return;
    }
    wanted = value;
    // Typing not yet drained is dropped, so it cannot turn up in the next field that gains focus.
    if (!wanted) {
        pending.clear();
    }
    OnTextWantedChanged.Invoke(wanted);
}

}  // namespace engine
