/*
 * Passes the email panel's two texts to AuthManager when its button is clicked. The click
 * subscription lives from Start to OnDestroy, and the outcome is left to the manager.
 */
#include "game/auth/login_button.h"

#include <string>

#include "game/auth/auth_manager.h"

void LoginButton::Start() {
    if (!loginButton) {
        loginButton = GetComponent<engine::Button>();
    }
    if (engine::Button* button = loginButton.Get()) {
        clickSubscription = button->OnClick.Subscribe([this] { LoginUser(); });
    }
}

void LoginButton::OnDestroy() {
    clickSubscription.Reset();
}

void LoginButton::LoginUser() {
    if (engine::GameObject* busy = loader.Get()) {
        busy->SetActive(true);
    }
    AuthManager* manager = authManager.Get();
    if (manager == nullptr) {
        return;
    }
    // A field not set in the scene counts as empty text.
    const std::string email = emailInput ? emailInput->GetText() : std::string();
    const std::string password = passwordInput ? passwordInput->GetText() : std::string();
    manager->SignInWithEmailAndPassword(email, password, "");
}
