/*
 * Runs the registration of an email account as a routine, one at a time. The form's state and the
 * routine's handle together decide whether the button can be pressed, so UpdateInteractable is
 * called whenever either changes. A click starts RegisterUser, which waits frame by frame for the
 * service's answer and then either reports the refusal or hands over to AuthManager's sign-in.
 */
#include "game/auth/registration_button.h"

#include <memory>
#include <optional>
#include <utility>

#include "engine/core/debug.h"
#include "game/auth/auth_manager.h"
#include "game/auth/auth_messages.h"
#include "services/auth/auth_service.h"

void RegistrationButton::Start() {
    if (!registrationButton) {
        registrationButton = GetComponent<engine::Button>();
    }
    if (RegistrationUIFlow* flow = registrationFlow.Get()) {
        stateSubscription = flow->OnStateChanged.Subscribe(
            [this](State state) { HandleRegistrationStateChanged(state); });
    }
    if (engine::Button* button = registrationButton.Get()) {
        clickSubscription =
            button->OnClick.Subscribe([this] { HandleRegistrationButtonClicked(); });
    }
    // The form may have announced its state before this button subscribed, so the state is read
    // once here.
    UpdateInteractable();
}

void RegistrationButton::OnDestroy() {
    stateSubscription.Reset();
    clickSubscription.Reset();
}

void RegistrationButton::UpdateInteractable() {
    engine::Button* button = registrationButton.Get();
    if (button == nullptr) {
        return;
    }
    const RegistrationUIFlow* flow = registrationFlow.Get();
    // Without a form the button stays disabled.
    button->SetInteractable(flow != nullptr && flow->CurrentState == State::Ok &&
                            !registrationRoutine.IsRunning());
}

void RegistrationButton::HandleRegistrationStateChanged(State state) {
    (void)state;
    UpdateInteractable();
}

void RegistrationButton::HandleRegistrationButtonClicked() {
    RegistrationUIFlow* flow = registrationFlow.Get();
    if (flow == nullptr || registrationRoutine.IsRunning() || flow->CurrentState != State::Ok) {
        return;  // one registration at a time, and only for a complete form
    }
    registrationRoutine = StartRoutine(RegisterUser(flow->Email(), flow->Password(), flow->Name()));
    UpdateInteractable();
}

// The texts are taken by value because the routine goes on after the click handler has returned
// and its temporaries are gone.
engine::Routine RegistrationButton::RegisterUser(std::string email, std::string password,
                                                 std::string userName) {
    SetLoader(true);
    services::AuthService* auth = nullptr;
    if (AuthManager* manager = authManager.Get()) {
        auth = manager->auth;
    }
    using Result = services::ServiceResultOf<services::AuthUser>;
    // The callback holds its own share of this slot, so an answer that arrives after the routine
    // has ended still has a valid place to write.
    auto outcome = std::make_shared<std::optional<Result>>();
    if (auth != nullptr) {
        auth->CreateUserWithEmailAndPassword(
            email, password, [outcome](const Result& result) { *outcome = result; });
        // An answer given during the call itself skips the wait.
        while (!outcome->has_value()) {
            co_await engine::NextFrame{};
        }
    }
    if (!outcome->has_value() || !(*outcome)->IsSucceeded()) {
        std::string failure = "no authentication service is running";
        if (outcome->has_value()) {
            failure = (*outcome)->IsCancelled() ? "the request was cancelled"
                                                : (*outcome)->Error().FullText();
        }
        engine::Debug::LogWarning("Failed to register task with " + failure);
        SetLoader(false);
        // A cancelled request or a missing service is only logged; listeners hear of real errors
        // alone.
        if (outcome->has_value() && !(*outcome)->IsCancelled()) {
            OnRegistrationRefused.Invoke(AuthMessages::ForPlayer((*outcome)->Error()));
        }
    } else if (AuthManager* manager = authManager.Get()) {
        // The loader stays up while the sign-in creates the record.
        manager->SignInWithEmailAndPassword(email, password, userName);
    }
    // The handle is emptied first because UpdateInteractable reads it, and this routine has not
    // finished yet; otherwise the button could stay disabled.
    registrationRoutine = engine::RoutineHandle();
    UpdateInteractable();
}

void RegistrationButton::SetLoader(bool value) {
    if (engine::GameObject* busy = loader.Get()) {
        busy->SetActive(value);
    }
}
