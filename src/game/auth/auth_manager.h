#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/subscription.h"
#include "engine/ui/scene_event.h"
#include "engine/ui/text.h"
#include "game/core/signed_in_player.h"
#include "game/data/user_data.h"
#include "services/auth/auth_service.h"
#include "services/auth/auth_user.h"
#include "services/common/service_error.h"
#include "services/common/service_result.h"

/// Signs the player in and holds the signed-in player's record for the whole process. On the
/// start scene it restores the sign-in kept from an earlier start, offers the login panel when
/// nobody is signed in (or the kept player is a guest), signs in anonymously, with the games
/// platform or with email and password, then loads the player's record or creates it.
class AuthManager : public engine::Component {
public:
    /// The signed-in player's record (held in core, where the layers below sign-in read it).
    static inline Quorvell::Data::UserData& CurrentUser = SignedInPlayer::CurrentUser;
    /// The signed-in player's id, also the id of the record's document.
    static inline std::string& CurrentUserId = SignedInPlayer::CurrentUserId;

    /// Scene setting: the panel with the sign-in buttons.
    engine::Handle<engine::GameObject> loginPanel;
    /// Scene setting: the email-and-password panel.
    engine::Handle<engine::GameObject> emailPasswordPanel;
    /// Scene setting: the busy indicator; may be empty.
    engine::Handle<engine::GameObject> loader;
    /// Scene setting: the sign-in buttons, in `Const::SignInMethods` order.
    engine::Handle<engine::GameObject> signinButtonsWrapper;
    /// Scene setting: the label the scene shows failures on (the scene sets its text).
    engine::Handle<engine::Text> errorLabel;
    /// Scene setting: the start screen's status line.
    engine::Handle<engine::Text> textLoading;
    /// Raised when the player's record is loaded or created and held.
    engine::SceneEvent<> onUserLoaded;
    /// Declared for games-platform failures; nothing raises it.
    engine::SceneEvent<> onPlatformError;
    /// Raised when the service cancelled a sign-in.
    engine::SceneEvent<> onCancelled;
    /// Raised with the message of a failed sign-in, record load or check of the kept sign-in.
    engine::SceneEvent<std::string> onFaulted;

    /// The authentication service (its default instance, taken at creation); may be null.
    services::AuthService* auth = nullptr;
    /// The service's signed-in account as last seen by AuthStateChanged.
    std::optional<services::AuthUser> user;

    /// Takes the service, follows its state changes and refills due lives after each load.
    void Awake() override;
    /// Stops following the service.
    void OnDestroy() override;

    /// Follows a change of the signed-in account: a sign-out opens the login panel.
    void AuthStateChanged();
    /// Loads the kept sign-in's record, or opens the login panel when nobody is signed in.
    void TryToGetUser();
    /// A guest is offered the login panel; anyone else goes on with onUserLoaded.
    void CheckSigninMethod();
    /// Shows the login panel and the sign-in buttons `MainData.signinMethods` lists.
    void EnableLoginPanel();
    /// Shows the email-and-password panel.
    void EnableEmailAndPasswordPanel();
    /// The games platform's own sign-in is not part of the game: shows the login panel.
    void TryToAuthenticateWithGamesPlatform();
    /// Signs in with an anonymous account (showing the loader).
    void SignInAnonymously();
    /// Signs in with the games platform's server authorisation code `authCode`.
    void SignInWithGamesPlatform(const std::string& authCode);
    /// Signs into an email account; a new record gets `userName` ("" when not given).
    void SignInWithEmailAndPassword(const std::string& email, const std::string& password,
                                    const std::string& userName = "");
    /// Loads the record of `userId`, or creates it with `userName` and `signinMethod`.
    void CheckIfUserExists(const std::string& userId, const std::string& userName,
                           const std::string& signinMethod);
    /// Creates, holds and saves a new player's record, with fresh local settings.
    void CreatenewUser(const std::string& userId, const std::string& userName,
                       const std::string& signinMethod);
    /// Shows or hides the loader when there is one.
    void SetLoader(bool value);

    /// The message a failed sign-in reports: for a refusal the authentication service tells
    /// apart, its sentence in the player's language (AuthMessages); otherwise its second-level
    /// cause's message when that cause exists with a message, else its own.
    static std::string FailureMessage(const services::ServiceError& error);

private:
    using SignInResult = services::ServiceResultOf<services::AuthUser>;
    using SignInSuccess = std::function<void(const services::AuthUser&)>;

    services::CompletionOf<services::AuthUser> Continue(const char* request, bool handlesLoader,
                                                        SignInSuccess onSuccess);
    void ContinueWithKeptSignIn();
    void Fault(const std::string& message);
    bool HasService(const char* request);
    void SetStatus(const std::string& text);

    engine::Subscription stateSubscription;
};
