#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "game/auth/registration_ui_flow.h"

class AuthManager;
class DataManager;

/// The start screen's own behaviour: makes the first configuration check once the scene has
/// started, shows the error panel for a failed start-up, the sign-in problems under the
/// panels, the registration form's hint for each state, and moves between the panels.
class StartScreen : public engine::Component {
public:
    /// Scene setting: the start-up.
    engine::Handle<DataManager> dataManager;
    /// Scene setting: the error panel (the shade that holds it).
    engine::Handle<engine::GameObject> errorPanel;
    /// Scene setting: the error panel's title.
    engine::Handle<engine::Text> errorTitle;
    /// Scene setting: the error panel's message.
    engine::Handle<engine::Text> errorMessage;
    /// Scene setting: the label for sign-in problems (the sign-in controller's error label).
    engine::Handle<engine::Text> signInProblem;
    /// Scene setting: the registration form's hint.
    engine::Handle<engine::Text> registrationHint;
    /// Scene setting: the email-and-password panel (its shade).
    engine::Handle<engine::GameObject> emailPanel;
    /// Scene setting: the registration panel (its shade).
    engine::Handle<engine::GameObject> registrationPanel;
    /// Scene setting: the login panel.
    engine::Handle<engine::GameObject> loginPanel;
    /// Scene setting: the status line, hidden while the login panel shows.
    engine::Handle<engine::GameObject> statusLine;
    /// Scene setting: the login panel's note on guest accounts, hidden while the email or the
    /// registration panel is open over it.
    engine::Handle<engine::GameObject> guestNote;

    /// Makes the first availability check of the configuration (unless the start-up failed).
    void Start() override;
    /// Keeps the status line out of the login panel's way, and the guest note out of the
    /// email and registration panels' way.
    void Update() override;

    /// Shows the error panel for a configuration that could not be had.
    void ShowConnectionError();
    /// Shows the error panel with `message`.
    void ShowFault(const std::string& message);
    /// Shows `message` under the panels.
    void ShowSignInProblem(const std::string& message);
    /// Removes the sign-in problem.
    void ClearSignInProblem();
    /// Shows the hint of the registration form's `state`.
    void ShowRegistrationHint(RegistrationUIFlow::State state);
    /// Shows why the account was refused in the form's hint line, in the failure colour; the
    /// next edit of a field puts the form's hint back.
    void ShowRegistrationRefusal(const std::string& message);
    /// Opens the registration form over the email panel.
    void OpenRegistration();
    /// Closes the registration form.
    void CloseRegistration();
    /// Closes the email-and-password panel.
    void CloseEmailPanel();

    /// True once the error panel was shown.
    bool ShowsError() const { return errorShown; }

    /// The translation key of the hint for `state` ("register_state_ok" ...).
    static const char* HintKey(RegistrationUIFlow::State state);
    /// The English hint for `state`.
    static const char* HintFallback(RegistrationUIFlow::State state);

private:
    void ShowError(const std::string& title, const std::string& message);

    bool errorShown = false;
};
