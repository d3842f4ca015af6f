#pragma once

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

class AuthManager;
class RegistrationButton;
class RegistrationUIFlow;
class StartScreen;
struct StartSceneSettings;

/// The start scene's panels, built on its canvas and wired to the sign-in controller and the
/// start screen: the login panel, the email-and-password panel, the registration form, the
/// sign-in problem label, the loader and the error panel, in drawing order.
struct StartPanels {
    engine::GameObject* loginPanel = nullptr;     ///< the panel with the sign-in buttons
    engine::GameObject* signinButtons = nullptr;  ///< anonymous, games platform, email
    engine::GameObject* guestNote = nullptr;      ///< the login panel's note on guest accounts
    engine::GameObject* emailPanel = nullptr;     ///< the email panel's shade
    engine::InputField* emailInput = nullptr;
    engine::InputField* passwordInput = nullptr;
    engine::Button* loginButton = nullptr;
    engine::GameObject* registrationPanel = nullptr;  ///< the registration form's shade
    RegistrationUIFlow* registrationFlow = nullptr;
    RegistrationButton* registrationButton = nullptr;
    engine::Text* signInProblem = nullptr;
    engine::GameObject* loader = nullptr;
    engine::GameObject* errorPanel = nullptr;  ///< the error panel's shade
    engine::Button* quitButton = nullptr;

    /// Builds the panels on `canvas` and wires them to `auth` and `screen` (whose data
    /// manager must be set).
    static StartPanels Build(engine::GameObject* canvas, AuthManager& auth, StartScreen& screen,
                             const StartSceneSettings& settings);
};
