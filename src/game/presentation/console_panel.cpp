/*
 * Gathers diagnostic lines in a text element, adding each to what it already holds until
 * `ConsoleClear` empties it.
 */
#include "game/presentation/console_panel.h"

#include "game/core/logging.h"
#include "game/core/utils.h"

engine::Handle<ConsolePanel> ConsolePanel::SharedInstance;

void ConsolePanel::OnEnable() {
    SharedInstance = this;
    // Looks up `SharedInstance` for each line instead of capturing `this`, so a line is dropped
    // when the handle is empty.
    Logging::SetConsole([](const std::string& line) {
        if (ConsolePanel* console = SharedInstance.Get()) {
            console->ConsoleWrite(line);
        }
    });
}

void ConsolePanel::ConsoleWrite(const std::string& log) {
    if (engine::GameObject* shown = panel.Get()) {
        // Visibility is decided anew with each line; the text grows even while the panel is
        // hidden.
        shown->SetActive(Utils::isUserAdmin());
    }
    if (engine::Text* text = consoleText.Get()) {
        text->SetText(text->GetText() + " " + log + "\n");
    }
}

std::string ConsolePanel::ConsoleRead() const {
    const engine::Text* text = consoleText.Get();
    return text != nullptr ? text->GetText() : "";
}

void ConsolePanel::ConsoleClear() {
    if (engine::Text* text = consoleText.Get()) {
        text->SetText("");
    }
}
