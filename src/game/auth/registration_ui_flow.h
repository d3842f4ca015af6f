#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/subscription.h"
#include "engine/ui/input_field.h"

/// The registration form: watches the email, password, repeated password and name fields and
/// works out one state of the form at every change. The address's form and the password's
/// strength are left to the authentication service.
class RegistrationUIFlow : public engine::Component {
public:
    /// The form's state, the first that applies in this order.
    enum class State {
        EnterEmail = 0,
        EnterPassword = 1,
        PasswordsDontMatch = 2,
        NameTooShort = 3,
        Ok = 4
    };

    /// Raised after every computation of the state (also when it did not change).
    engine::Event<State> OnStateChanged;
    /// Scene setting: the email address.
    engine::Handle<engine::InputField> emailField;
    /// Scene setting: the password.
    engine::Handle<engine::InputField> passwordField;
    /// Scene setting: the password again.
    engine::Handle<engine::InputField> verifyPasswordField;
    /// Scene setting: the pilot name.
    engine::Handle<engine::InputField> nameField;
    /// The last computed state.
    State CurrentState = State::EnterEmail;

    /// The email field's text.
    std::string Email() const;
    /// The password field's text.
    std::string Password() const;
    /// The name field's text.
    std::string Name() const;

    /// Follows the four fields and computes the state.
    void Start() override;
    /// Stops following the fields.
    void OnDestroy() override;
    /// Computes the state again (the text is not used).
    void HandleValueChanged(const std::string& text);
    /// Stores and announces the first state that applies.
    void ComputeState();
    /// Stores and announces `state`.
    void SetState(State state);

    /// Names longer than this (in UTF-16 code units, blanks included) are accepted.
    static constexpr size_t NAME_MIN_EXCLUSIVE = 2;

private:
    std::vector<engine::Subscription> subscriptions;
};
