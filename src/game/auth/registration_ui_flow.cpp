/*
 * Reduces the registration form to one state, recomputed from all the fields on each edit and
 * announced to listeners. RegistrationButton reads that state and the texts from here.
 */
#include "game/auth/registration_ui_flow.h"

#include "engine/text/utf8.h"

namespace {

std::string TextOf(const engine::Handle<engine::InputField>& field) {
    return field ? field->GetText() : std::string();
}

}  // namespace

std::string RegistrationUIFlow::Email() const {
    return TextOf(emailField);
}

std::string RegistrationUIFlow::Password() const {
    return TextOf(passwordField);
}

std::string RegistrationUIFlow::Name() const {
    return TextOf(nameField);
}

void RegistrationUIFlow::Start() {
    for (const auto& field : {emailField, passwordField, verifyPasswordField, nameField}) {
        // Fields not set in the scene are skipped here and read as empty text by TextOf.
        if (engine::InputField* input = field.Get()) {
            subscriptions.push_back(input->OnValueChanged.Subscribe(
                [this](std::string text) { HandleValueChanged(text); }));
        }
    }
    ComputeState();
}

void RegistrationUIFlow::OnDestroy() {
    subscriptions.clear();
}

void RegistrationUIFlow::HandleValueChanged(const std::string& text) {
    (void)text;
    ComputeState();
}

// The first unmet demand wins, so a form with no email reports EnterEmail even if the passwords
// differ too. With the limit of 2, "Al" gives NameTooShort and "Ana" gives Ok.
void RegistrationUIFlow::ComputeState() {
    if (Email().empty()) {
        SetState(State::EnterEmail);
    } else if (Password().empty()) {
        SetState(State::EnterPassword);
    } else if (Password() != TextOf(verifyPasswordField)) {
        SetState(State::PasswordsDontMatch);
    } else if (engine::Utf8::Utf16Length(Name()) > NAME_MIN_EXCLUSIVE) {
        SetState(State::Ok);
    } else {
        SetState(State::NameTooShort);
    }
}

void RegistrationUIFlow::SetState(State state) {
    // Stored before the announcement because RegistrationButton ignores the event's value and
    // reads CurrentState.
    CurrentState = state;
    OnStateChanged.Invoke(state);
}
