#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/subscription.h"
#include "engine/ui/button.h"
#include "game/auth/registration_ui_flow.h"

class AuthManager;

/// The registration form's button: usable only while the form is complete and no
/// registration runs; a press creates the email account, then signs in through the sign-in
/// flow with the chosen name, which creates the pilot's record.
class RegistrationButton : public engine::Component {
public:
    using State = RegistrationUIFlow::State;

    /// Declared; nothing raises it.
    engine::Event<State> OnUserRegistrationFailed;
    /// Declared; nothing raises it.
    engine::Event<State> OnUserRegistered;
    /// Raised when the service refuses or fails the new account (not when it was cancelled),
    /// with what the player should read, in the player's language.
    engine::Event<std::string> OnRegistrationRefused;
    /// Scene setting: the sign-in controller.
    engine::Handle<AuthManager> authManager;
    /// Scene setting: the registration form.
    engine::Handle<RegistrationUIFlow> registrationFlow;
    /// Scene setting: the button it sits on (its own object's when not set).
    engine::Handle<engine::Button> registrationButton;
    /// Scene setting: the busy indicator.
    engine::Handle<engine::GameObject> loader;
    /// The registration under way, or none.
    engine::RoutineHandle registrationRoutine;

    /// Follows the form's state and the button's clicks.
    void Start() override;
    /// Stops following them.
    void OnDestroy() override;
    /// The button is usable exactly when the form is Ok and no registration runs.
    void UpdateInteractable();
    /// Follows a new state of the form.
    void HandleRegistrationStateChanged(State state);
    /// Starts one registration with the form's texts.
    void HandleRegistrationButtonClicked();
    /// Creates the account, waits for it, then signs in with `userName`.
    engine::Routine RegisterUser(std::string email, std::string password, std::string userName);

private:
    void SetLoader(bool value);

    engine::Subscription stateSubscription;
    engine::Subscription clickSubscription;
};
