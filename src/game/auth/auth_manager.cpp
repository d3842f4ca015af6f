/*
 * Signs the player in and makes sure a user record is loaded before the game goes on. A kept
 * sign-in goes from TryToGetUser through ContinueWithKeptSignIn to CheckSigninMethod, while a
 * fresh one goes through Continue to CheckIfUserExists, which creates a record if there is none.
 * The outcome is reported through onUserLoaded, onFaulted or onCancelled, or by showing the login
 * panel. Service callbacks may arrive after this object is gone, so they reach it through a handle
 * that is checked on arrival.
 */
#include "game/auth/auth_manager.h"

#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/core/debug.h"
#include "game/auth/auth_messages.h"
#include "game/core/const.h"
#include "game/core/data_manager.h"
#include "game/core/logging.h"
#include "game/core/player_prefs_manager.h"
#include "game/core/utils.h"
#include "services/auth/auth_credential.h"

namespace {

constexpr const char* STATUS_PREPARING = "Preparing your pilot...";
// Continue's callback keeps the bare pointer until the request ends, so request names need static
// storage, as these literals have.
constexpr const char* REQUEST_ANONYMOUS = "SignInAnonymouslyAsync";
constexpr const char* REQUEST_PLATFORM = "SignInWithCredentialAsync";
constexpr const char* REQUEST_EMAIL = "SignInWithEmailAndPasswordAsync";

std::string MethodName(Const::SignInMethods method) {
    return std::string(Const::SignInMethodName(method));
}

// Makes the local settings fresh for a new account. The language stays as it was when the
// device's language has no locale of the game (the game keeps speaking the one it spoke).
void InitializeLocalSettings() {
    // Read before Initialize, so the old value is still at hand if that call throws.
    const std::string locale = PlayerPrefsManager::Locale();
    try {
        PlayerPrefsManager::Initialize(DataManager::DeviceLanguage());
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("The device's language has no locale: ") + e.what() +
                                  "; keeping \"" + locale + "\"");
        PlayerPrefsManager::SetLocale(locale);
    }
}

}  // namespace

void AuthManager::Awake() {
    auth = services::AuthService::DefaultInstance();
    if (auth != nullptr) {
        // Captures a bare this, which is why OnDestroy resets the subscription.
        stateSubscription = auth->OnStateChanged().Subscribe([this] { AuthStateChanged(); });
    }
    // Picks up a user who was signed in before the subscription existed. With no service it finds
    // nobody on either side and does nothing.
    AuthStateChanged();
    onUserLoaded.AddListener([] { Utils::CheckLivesChargingTime(); });
}

void AuthManager::OnDestroy() {
    stateSubscription.Reset();
}

void AuthManager::AuthStateChanged() {
    std::optional<services::AuthUser> current =
        auth != nullptr ? auth->CurrentUser() : std::nullopt;
    // Compares by id only, so a notification that changes other details of the same user is
    // ignored and the stored copy stays as it was.
    const bool same =
        current.has_value() == user.has_value() && (!current || current->userId == user->userId);
    if (same) {
        return;
    }
    // Runs only on a change from somebody to nobody. A switch from one user straight to another
    // doesn't show the login panel.
    if (!current && user) {
        Logging::Log("Signed out " + user->userId);
        EnableLoginPanel();
    }
    user = std::move(current);
    if (user) {
        Logging::Log("Signed in " + user->userId);
    }
}

void AuthManager::TryToGetUser() {
    SetStatus(STATUS_PREPARING);
    try {
        if (auth == nullptr) {
            // Thrown only to reach the catch below, so a missing service and a failing call are
            // both reported through onFaulted.
            throw std::runtime_error(
                "No authentication service is running, so no pilot can sign in. Start the game "
                "again; if it keeps happening, check that its data folder can be written.");
        }
        engine::Handle<AuthManager> self(this);
        // The result is ignored: ready or failed, the next step just asks the service who is
        // signed in, and nobody leads to the login panel.
        auth->WhenReady([self](const services::ServiceResult&) {
            if (AuthManager* manager = self.Get()) {
                manager->ContinueWithKeptSignIn();
            }
        });
    } catch (const std::exception& e) {
        onFaulted.Invoke(e.what());
    }
}

// Uses auth without a check, because TryToGetUser gets here only through a service that exists.
void AuthManager::ContinueWithKeptSignIn() {
    std::optional<services::AuthUser> kept = auth->CurrentUser();
    if (!kept) {
        EnableLoginPanel();
        return;
    }
    engine::Handle<AuthManager> self(this);
    Utils::LoadUser(
        kept->userId,
        [self] {
            if (AuthManager* manager = self.Get()) {
                manager->CheckSigninMethod();
            }
        },
        [self] {
            // Signed in without a record: sign out, which brings the login panel back.
            if (AuthManager* manager = self.Get()) {
                // The panel is enabled whatever the sign-out result. The state change may have
                // shown it already, which does no harm as activating it twice is the same as once.
                manager->auth->SignOut([self](const services::ServiceResult&) {
                    if (AuthManager* again = self.Get()) {
                        again->EnableLoginPanel();
                    }
                });
            }
        },
        [self](const services::ServiceError& error) {
            if (AuthManager* manager = self.Get()) {
                manager->Fault(error.Message());
            }
        });
}

void AuthManager::CheckSigninMethod() {
    // A kept anonymous sign-in stops at the login panel without firing onUserLoaded, so the player
    // can choose a method again. The comparison works on the stored name, which has to match what
    // MethodName gave when the record was created.
    if (CurrentUser.signInMethod == MethodName(Const::SignInMethods::anonymous)) {
        EnableLoginPanel();
        return;
    }
    onUserLoaded.Invoke();
}

void AuthManager::EnableLoginPanel() {
    if (engine::GameObject* panel = loginPanel.Get()) {
        panel->SetActive(true);
    }
    engine::GameObject* wrapper = signinButtonsWrapper.Get();
    if (wrapper == nullptr) {
        return;
    }
    const auto& buttons = wrapper->Children();
    // Each configured number is a position among the wrapper's children, so their order matters: 0
    // and 2 activate the first and third button. Numbers out of range are skipped, and buttons not
    // listed keep their present state rather than being hidden.
    for (int method : DataManager::GameData.main.signinMethods) {
        if (method >= 0 && static_cast<size_t>(method) < buttons.size()) {
            buttons[static_cast<size_t>(method)]->SetActive(true);
        }
    }
}

void AuthManager::EnableEmailAndPasswordPanel() {
    if (engine::GameObject* panel = emailPasswordPanel.Get()) {
        panel->SetActive(true);
    }
}

void AuthManager::TryToAuthenticateWithGamesPlatform() {
    EnableLoginPanel();
}

void AuthManager::SignInAnonymously() {
    // The loader is shown before the service check, because HasService hides it again on failure.
    SetLoader(true);
    if (!HasService(REQUEST_ANONYMOUS)) {
        return;
    }
    // The lambda may hold a bare this, since Continue calls it only after finding the manager
    // alive. On success the loader stays up while the record is looked up; cancelling or failing
    // hides it.
    auth->SignInAnonymously(
        Continue(REQUEST_ANONYMOUS, true, [this](const services::AuthUser& signedIn) {
            CheckIfUserExists(signedIn.userId, "anonymous",
                              MethodName(Const::SignInMethods::anonymous));
        }));
}

void AuthManager::SignInWithGamesPlatform(const std::string& authCode) {
    if (!HasService(REQUEST_PLATFORM)) {
        return;
    }
    // Passing false leaves the loader untouched when this request is cancelled or fails. A later
    // failure while loading the record still hides it through Fault.
    auth->SignInWithCredential(
        services::AuthCredential::GamesPlatform(authCode),
        Continue(REQUEST_PLATFORM, false, [this](const services::AuthUser& signedIn) {
            CheckIfUserExists(signedIn.userId, signedIn.displayName,
                              MethodName(Const::SignInMethods::playGames));
        }));
}

void AuthManager::SignInWithEmailAndPassword(const std::string& email, const std::string& password,
                                             const std::string& userName) {
    if (!HasService(REQUEST_EMAIL)) {
        return;
    }
    // The user name plays no part in signing in. It is carried along for the case where a record
    // has to be created.
    auth->SignInWithEmailAndPassword(
        email, password,
        Continue(REQUEST_EMAIL, true, [this, userName](const services::AuthUser& signedIn) {
            CheckIfUserExists(signedIn.userId, userName,
                              MethodName(Const::SignInMethods::emailAndPassword));
        }));
}

void AuthManager::CheckIfUserExists(const std::string& userId, const std::string& userName,
                                    const std::string& signinMethod) {
    engine::Handle<AuthManager> self(this);
    // Three outcomes: a record was loaded, there is none and one is created, or the lookup failed.
    // Keeping the last two apart matters, as a failed lookup must not lead to a new record.
    Utils::LoadUser(
        userId,
        [self] {
            if (AuthManager* manager = self.Get()) {
                manager->onUserLoaded.Invoke();
            }
        },
        [self, userId, userName, signinMethod] {
            if (AuthManager* manager = self.Get()) {
                manager->CreatenewUser(userId, userName, signinMethod);
            }
        },
        [self](const services::ServiceError& error) {
            if (AuthManager* manager = self.Get()) {
                manager->Fault(error.Message());
            }
        });
}

void AuthManager::CreatenewUser(const std::string& userId, const std::string& userName,
                                const std::string& signinMethod) {
    // Runs before the record is written, so local settings are reset even if creating the record
    // then fails.
    InitializeLocalSettings();
    // A record that could not be written is not reported as loaded: the player stays on the
    // login panel with the message and can try again.
    auto failed = std::make_shared<bool>(false);
    engine::Handle<AuthManager> self(this);
    // The callbacks share one flag through the shared pointer; a bool captured by value would give
    // each its own. An error that arrives first keeps the completion callback from firing
    // onUserLoaded.
    Utils::CreateUser(
        userId, userName, signinMethod,
        [self, failed] {
            AuthManager* manager = self.Get();
            if (manager != nullptr && !*failed) {
                manager->onUserLoaded.Invoke();
            }
        },
        [self, failed](const services::ServiceError& error) {
            *failed = true;
            if (AuthManager* manager = self.Get()) {
                manager->Fault(error.Message());
            }
        });
}

void AuthManager::SetLoader(bool value) {
    if (engine::GameObject* busy = loader.Get()) {
        busy->SetActive(value);
    }
}

// Refusals get wording meant for the player. For other errors the message of the cause at Cause(2)
// is preferred, and the error's own message is used when that cause is absent or has no text.
std::string AuthManager::FailureMessage(const services::ServiceError& error) {
    if (AuthMessages::IsRefusal(error)) {
        return AuthMessages::ForPlayer(error);
    }
    const services::ServiceError* cause = error.Cause(2);
    if (cause != nullptr && !cause->Message().empty()) {
        return cause->Message();
    }
    return error.Message();
}

// Wraps a sign-in request's success step with the handling the requests share. Cancellation and
// failure are logged under the request name and end here with their own event, so onSuccess sees
// only a signed-in user.
services::CompletionOf<services::AuthUser> AuthManager::Continue(const char* request,
                                                                 bool handlesLoader,
                                                                 SignInSuccess onSuccess) {
    engine::Handle<AuthManager> self(this);
    return [self, request, handlesLoader,
            onSuccess = std::move(onSuccess)](const SignInResult& result) {
        AuthManager* manager = self.Get();
        if (manager == nullptr) {
            return;
        }
        if (result.IsCancelled()) {
            engine::Debug::LogError(std::string(request) + " was canceled.");
            if (handlesLoader) {
                manager->SetLoader(false);
            }
            manager->onCancelled.Invoke();
            return;
        }
        if (result.IsFailed()) {
            engine::Debug::LogError(std::string(request) +
                                    " encountered an error: " + result.Error().FullText());
            if (handlesLoader) {
                manager->SetLoader(false);
            }
            manager->onFaulted.Invoke(FailureMessage(result.Error()));
            return;
        }
        // Stored before onSuccess runs, so later steps see the new user. A state notification that
        // follows for the same id then counts as no change.
        manager->user = result.Value();
        onSuccess(result.Value());
    };
}

void AuthManager::Fault(const std::string& message) {
    // Utils wrote the failure to the error log already.
    SetLoader(false);
    onFaulted.Invoke(message);
}

// When this returns false the failure has been logged and reported and the loader hidden, so
// callers simply return.
bool AuthManager::HasService(const char* request) {
    if (auth != nullptr) {
        return true;
    }
    engine::Debug::LogError(std::string(request) +
                            " encountered an error: no authentication "
                            "service is running");
    SetLoader(false);
    onFaulted.Invoke("No authentication service is running, so no pilot can sign in.");
    return false;
}

void AuthManager::SetStatus(const std::string& text) {
    // A label that isn't set or no longer exists is skipped, so sign-in goes on without status
    // text.
    if (engine::Text* label = textLoading.Get()) {
        label->SetText(text);
    }
}
