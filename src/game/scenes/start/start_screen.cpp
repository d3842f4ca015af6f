/*
 * Shows the start scene's state: it begins the data check, keeps the status line and guest note in
 * step with the open panels, and presents errors, sign-in problems and registration hints. Widgets
 * are reached through handles that are tested before use, so an unset one is skipped. A start-up
 * error sets a flag that nothing here clears, which keeps the status line hidden and stops Start
 * from beginning the check.
 */
#include "game/scenes/start/start_screen.h"

#include "game/core/data_manager.h"
#include "game/presentation/localization.h"
#include "game/presentation/translatable.h"
#include "game/scenes/start/screen_kit.h"

namespace {

using State = RegistrationUIFlow::State;

// Replaces a label's text for good: its translation component is switched off first and is not
// switched back on here.
void SetText(const engine::Handle<engine::Text>& label, const std::string& text) {
    if (engine::Text* target = label.Get()) {
        // A translated label would put its own text back when shown again.
        if (auto* translated = target->GetComponent<Translatable>()) {
            translated->SetEnabled(false);
        }
        target->SetText(text);
    }
}

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* target = object.Get()) {
        target->SetActive(active);
    }
}

}  // namespace

void StartScreen::Start() {
    if (errorShown) {
        return;  // the start-up failed before it could download anything
    }
    if (DataManager* manager = dataManager.Get()) {
        manager->CheckForAppData();
    }
}

// Compares the wanted visibility with the current one on every update, because the sign-in
// controller also changes these panels. SetActive is called just on a difference, so an unchanged
// frame does no work.
void StartScreen::Update() {
    engine::GameObject* status = statusLine.Get();
    engine::GameObject* login = loginPanel.Get();
    if (status != nullptr && login != nullptr) {
        // With the login panel open this is false and the status line hides; with it closed and no
        // error it shows. If either handle is empty, nothing changes.
        const bool show = !login->ActiveSelf() && !errorShown;
        if (status->ActiveSelf() != show) {
            status->SetActive(show);
        }
    }
    if (engine::GameObject* note = guestNote.Get()) {
        // An empty handle counts as closed, so a panel that was not set does not hide the note.
        const auto open = [](const engine::Handle<engine::GameObject>& panel) {
            const engine::GameObject* shade = panel.Get();
            return shade != nullptr && shade->ActiveSelf();
        };
        const bool show = !open(emailPanel) && !open(registrationPanel);
        if (note->ActiveSelf() != show) {
            note->SetActive(show);
        }
    }
}

// Without a connection the translations may not have been loaded, so both texts carry an English
// fallback.
void StartScreen::ShowConnectionError() {
    ShowError(Localization::Find("error_connection_title").value_or("No connection"),
              Localization::Find("error_connection_text")
                  .value_or("We could not reach mission control. Check your connection and "
                            "start the game again."));
}

// Only the title is translated; the message appears exactly as the caller passed it.
void StartScreen::ShowFault(const std::string& message) {
    ShowError(Localization::Find("error_generic_title").value_or("Something went wrong"), message);
}

// Fills the texts before activating the panel, so it does not appear with old content.
void StartScreen::ShowError(const std::string& title, const std::string& message) {
    // Set first: Update reads it to keep the status line hidden, which would otherwise return
    // while the login panel is closed.
    errorShown = true;
    SetText(errorTitle, title);
    SetText(errorMessage, message);
    SetActive(errorPanel, true);
    SetActive(statusLine, false);
}

// The label is built inactive, so setting the text alone would leave it invisible.
void StartScreen::ShowSignInProblem(const std::string& message) {
    SetText(signInProblem, message);
    if (engine::Text* label = signInProblem.Get()) {
        label->GetGameObject().SetActive(true);
    }
}

// Called at the start of each new attempt, so an earlier failure is not taken for the result of
// the current one.
void StartScreen::ClearSignInProblem() {
    if (engine::Text* label = signInProblem.Get()) {
        label->SetText("");
        label->GetGameObject().SetActive(false);
    }
}

void StartScreen::ShowRegistrationHint(State state) {
    if (engine::Text* hint = registrationHint.Get()) {
        hint->SetText(Localization::Find(HintKey(state)).value_or(HintFallback(state)));
        // A refusal may have left the line red, so the colour is set again with each state.
        hint->SetColor(ScreenKit::GOLD);
    }
}

// Uses the same line as the state hints, so the next state change replaces the refusal.
void StartScreen::ShowRegistrationRefusal(const std::string& message) {
    if (engine::Text* hint = registrationHint.Get()) {
        hint->SetText(message);
        hint->SetColor(ScreenKit::ERROR_TEXT);
    }
}

// Leaves the email panel as it is; the form is drawn above it.
void StartScreen::OpenRegistration() {
    ClearSignInProblem();
    SetActive(registrationPanel, true);
}

// Hides just the form, so an email panel still open beneath it is visible again.
void StartScreen::CloseRegistration() {
    SetActive(registrationPanel, false);
}

void StartScreen::CloseEmailPanel() {
    ClearSignInProblem();
    SetActive(emailPanel, false);
}

// The switch has no default, so a compiler that warns about unhandled enumerators points out a new
// state. The last return covers values outside the enum.
const char* StartScreen::HintKey(State state) {
    switch (state) {
        case State::EnterEmail:
            return "register_state_enter_email";
        case State::EnterPassword:
            return "register_state_enter_password";
        case State::PasswordsDontMatch:
            return "register_state_passwords_dont_match";
        case State::NameTooShort:
            return "register_state_name_too_short";
        case State::Ok:
            return "register_state_ok";
    }
    return "register_state_enter_email";
}

// Must cover the same states as HintKey, since each text stands in for that key's missing
// translation. The 3 in the name hint is wording only; no length is checked here.
const char* StartScreen::HintFallback(State state) {
    switch (state) {
        case State::EnterEmail:
            return "Enter your email address.";
        case State::EnterPassword:
            return "Choose a password.";
        case State::PasswordsDontMatch:
            return "The passwords do not match.";
        case State::NameTooShort:
            return "Your pilot name needs at least 3 characters.";
        case State::Ok:
            return "All set: press Register.";
    }
    return "";
}
