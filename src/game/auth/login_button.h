#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/subscription.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"

class AuthManager;

/// The sign-in button of the email-and-password panel: a press shows the loader and signs in
/// with the two fields' texts. The service judges the address and the password.
class LoginButton : public engine::Component {
public:
    /// Scene setting: the sign-in controller.
    engine::Handle<AuthManager> authManager;
    /// Scene setting: the button it sits on (its own object's when not set).
    engine::Handle<engine::Button> loginButton;
    /// Scene setting: the email field.
    engine::Handle<engine::InputField> emailInput;
    /// Scene setting: the password field.
    engine::Handle<engine::InputField> passwordInput;
    /// Scene setting: the busy indicator.
    engine::Handle<engine::GameObject> loader;

    /// Listens to the button's clicks.
    void Start() override;
    /// Stops listening.
    void OnDestroy() override;
    /// Shows the loader and signs in with the fields' texts and no user name.
    void LoginUser();

private:
    engine::Subscription clickSubscription;
};
