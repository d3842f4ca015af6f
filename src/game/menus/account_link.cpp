/*
 * Upgrades an anonymous account to one with email and password, then stores the new sign-in method
 * in the player's record. Link takes one of two paths: an anonymous account goes to the auth
 * service first and SaveRecord follows on success, while an account that is already linked goes
 * straight to SaveRecord or Finish. `busy` spans both requests, and Finish is the one place that
 * clears it, frees the button and shows the outcome.
 */
#include "game/menus/account_link.h"

#include <memory>

#include "game/auth/auth_manager.h"
#include "game/auth/auth_messages.h"
#include "game/core/const.h"
#include "game/core/utils.h"
#include "services/auth/auth_error.h"
#include "services/auth/auth_service.h"

namespace {

std::string EmailMethod() {
    return std::string(Const::SignInMethodName(Const::SignInMethods::emailAndPassword));
}

}  // namespace

bool AccountLink::IsGuest() {
    services::AuthService* auth = services::AuthService::DefaultInstance();
    return auth != nullptr && auth->CurrentUser() && auth->CurrentUser()->isAnonymous;
}

void AccountLink::ShowGuestEntries() {
    const bool guest = IsGuest();
    for (const auto& entry : guestEntries) {
        if (engine::GameObject* object = entry.Get()) {
            object->SetActive(guest);
        }
    }
}

void AccountLink::OnEnable() {
    if (engine::InputField* password = passwordField.Get()) {
        password->SetText("");
    }
    if (Translatable* status = textStatus.Get()) {
        status->GetGameObject().SetActive(false);
    }
}

void AccountLink::Link() {
    services::AuthService* auth = services::AuthService::DefaultInstance();
    if (busy || auth == nullptr || !auth->CurrentUser()) {
        return;
    }
    // Set before the first request, so that a second press returns at the guard above until Finish
    // has run.
    busy = true;
    if (engine::Button* save = buttonSave.Get()) {
        save->SetInteractable(false);
    }
    if (Translatable* status = textStatus.Get()) {
        status->GetGameObject().SetActive(false);  // the outcome of an earlier try goes
    }
    if (!auth->CurrentUser()->isAnonymous) {
        // The account has its email already: only the record may still say "anonymous".
        if (AuthManager::CurrentUser.signInMethod != EmailMethod()) {
            SaveRecord();
        } else {
            Finish(LINKED, "");
        }
        return;
    }
    const std::string email = emailField ? emailField.Get()->GetText() : "";
    const std::string password = passwordField ? passwordField.Get()->GetText() : "";
    // The answer may come after the panel is destroyed. The handle then gives null and the
    // callback stops, where a captured `this` would dangle.
    engine::Handle<AccountLink> self(this);
    auth->LinkWithEmailAndPassword(
        email, password, [self](const services::ServiceResultOf<services::AuthUser>& result) {
            AccountLink* link = self.Get();
            if (link == nullptr) {
                return;
            }
            if (result.IsSucceeded()) {
                // `busy` stays true here, because the save is a second request and its callback
                // calls Finish.
                link->SaveRecord();
                return;
            }
            if (result.IsCancelled()) {
                link->Finish(FAILED, "");
                return;
            }
            const services::ServiceError& error = result.Error();
            if (services::AuthError::CodeOf(error) == services::AuthErrorCode::EmailAlreadyInUse) {
                link->Finish(EMAIL_IN_USE, "");
            } else if (AuthMessages::IsRefusal(error)) {
                // The key picks the translated label, and the player's text goes along as its
                // fallback.
                link->Finish(AuthMessages::KeyOf(error), AuthMessages::ForPlayer(error));
            } else {
                link->Finish(FAILED, "");
            }
        });
}

void AccountLink::SaveRecord() {
    AuthManager::CurrentUser.signInMethod = EmailMethod();
    engine::Handle<AccountLink> self(this);
    // Both callbacks can outlive this call, so they share the flag on the heap. The error callback
    // only sets it; the other one reads it to choose between FAILED and LINKED, which counts on
    // the error callback running first.
    auto failed = std::make_shared<bool>(false);
    Utils::SaveUserData(
        AuthManager::CurrentUserId,
        [self, failed] {
            AccountLink* link = self.Get();
            if (link == nullptr) {
                return;
            }
            if (*failed) {
                link->Finish(FAILED, "");
                return;
            }
            // Finish comes before onLinked, so the wired action finds the panel no longer busy.
            link->Finish(LINKED, "");
            link->ShowGuestEntries();
            if (link->onLinked) {
                link->onLinked();
            }
        },
        [failed](const services::ServiceError&) { *failed = true; });
}

void AccountLink::Finish(const std::string& key, const std::string& fallback) {
    busy = false;
    if (engine::Button* save = buttonSave.Get()) {
        save->SetInteractable(true);
    }
    if (Translatable* status = textStatus.Get()) {
        // Assigned on each outcome, even when empty, so the text of an earlier refusal does not
        // linger.
        status->fallback = fallback;
        status->GetGameObject().SetActive(true);
        status->SetLabel(key);
    }
}
