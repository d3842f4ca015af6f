/*
 * Answers the sign-in endpoints: Handle cuts the action from the path and passes the request to
 * the method for it, which reads the body or the Authorization header and calls the AccountStore.
 * Results that open a session go through SignedIn, which builds the one answer of user and tokens.
 * Refusals travel as exceptions: an AuthException becomes an ApiError in Handle, by way of Refuse
 * and StatusOf, while throttled, busy and token refusals are thrown as ApiError at once. Password
 * work runs through the HashGate, and SignIn and Link ask a SignInThrottle before it.
 */
#include "server/auth_api.h"

#include "server/api_error.h"
#include "server/request_body.h"
#include "server/sign_in_throttle.h"
#include "services/auth/account_rules.h"
#include "services/auth/auth_error.h"
#include "services/auth/auth_exception.h"
#include "services/auth/password_hasher.h"
#include "services/remote/wire_format.h"

namespace server {

namespace {

using services::AuthErrorCode;

// Both prefixes are matched at position 0 and then cut off by their length, so the closing slash
// and the closing space belong to them: "/v1/auth/signup" leaves "signup".
constexpr const char* PREFIX = "/v1/auth/";
constexpr const char* BEARER = "Bearer ";

ApiResponse SignedIn(const AccountStore::SignedIn& signedIn) {
    ApiResponse response;
    response.body = nlohmann::json{{"user", services::WireFormat::FromUser(signedIn.user)},
                                   {"accessToken", signedIn.tokens.accessToken},
                                   {"refreshToken", signedIn.tokens.refreshToken},
                                   {"expiresIn", signedIn.tokens.expiresIn}}
                        .dump();
    return response;
}

// A code without a case of its own answers 400, so a new AuthErrorCode that means anything else
// needs a line here.
int StatusOf(AuthErrorCode code) {
    switch (code) {
        case AuthErrorCode::InvalidCredential:
        case AuthErrorCode::InvalidPlatformCode:
        case AuthErrorCode::NoSignedInUser:
            return 401;
        case AuthErrorCode::EmailAlreadyInUse:
        case AuthErrorCode::AccountNotAnonymous:
            return 409;
        case AuthErrorCode::ProviderNotConfigured:
            return 501;
        case AuthErrorCode::Failure:
        case AuthErrorCode::NetworkRequestFailed:
            return 502;
        default:
            return 400;
    }
}

// The AuthErrorCode travels as the error's number beside the HTTP status, so a client can tell
// InvalidCredential from NoSignedInUser although both answer 401. Since it never returns, callers
// go on below it as if the refused case were gone.
[[noreturn]] void Refuse(AuthErrorCode code) {
    throw ApiError(StatusOf(code), services::AuthError::DOMAIN, static_cast<int>(code),
                   services::AuthError::MessageOf(code));
}

// Refuses with 429 while `throttle` makes `account` wait.
void Throttle(SignInThrottle& throttle, const std::string& account, const std::string& address,
              const char* what) {
    // An empty result means no wait. Otherwise the same number of seconds goes into the text and
    // into RetryAfter: a wait of 30 reads "try again in 30 seconds."
    if (const auto wait = throttle.RetryAfter(account, address)) {
        throw ApiError(429, ApiError::DOMAIN, 429,
                       std::string("Too many ") + what + "; try again in " + std::to_string(*wait) +
                           " seconds.")
            .RetryAfter(*wait);
    }
}

}  // namespace

// Nothing is owned here: the store, the gate and the verifier must outlive this object.
AuthApi::AuthApi(AccountStore& accounts, HashGate& hashes, services::PlatformCodeVerifier* verifier)
    : accounts(accounts), hashes(hashes), verifier(verifier) {}

// A search from position 0 backwards can only match at the start, so this is a prefix test. It
// also accepts unknown actions, which Handle then refuses.
bool AuthApi::Handles(const std::string& path) {
    return path.rfind(PREFIX, 0) == 0;
}

services::AuthUser AuthApi::Authenticate(AccountStore& accounts, const ApiRequest& request) {
    return RequireLive(accounts.UserForAccessToken(AccessTokenOf(request)));
}

// The scheme is matched to the letter, so "bearer abc" is refused like a missing header. "Bearer
// abc" gives "abc", and "Bearer " gives an empty token that is left to the token lookup.
std::string AuthApi::AccessTokenOf(const ApiRequest& request) {
    const std::string& header = request.authorization;
    if (header.rfind(BEARER, 0) != 0) {
        throw ApiError::Unauthorized(
            "The request needs a signed-in player: send \"Authorization: Bearer ACCESS_TOKEN\".");
    }
    return header.substr(std::string(BEARER).size());
}

services::AuthUser AuthApi::RequireLive(const std::optional<services::AuthUser>& user) {
    if (!user) {
        throw ApiError::Unauthorized(
            "The access token is unknown, expired or signed out; refresh it or sign in again.");
    }
    return *user;
}

ApiResponse AuthApi::Handle(const ApiRequest& request) {
    // The path must have passed Handles: the cut is made by length alone, and substr throws
    // std::out_of_range for a path shorter than the prefix.
    const std::string action = request.path.substr(std::string(PREFIX).size());
    try {
        // This is tested before the POST check because it is the one endpoint that takes GET. A
        // POST to "me" matches no action below and ends in the 404, while a GET of an unknown
        // action already ends in the 405.
        if (action == "me" && request.method == "GET") {
            return ApiResponse::Json(nlohmann::json{
                {"user", services::WireFormat::FromUser(Authenticate(accounts, request))}}
                                         .dump());
        }
        if (request.method != "POST") {
            throw ApiError(405, ApiError::DOMAIN, 405, request.path + " takes POST.");
        }
        if (action == "anonymous") {
            return Anonymous(request);
        }
        if (action == "signup") {
            return SignUp(request);
        }
        if (action == "signin") {
            return SignIn(request);
        }
        if (action == "platform") {
            return Platform(request);
        }
        if (action == "refresh") {
            return Refresh(request);
        }
        if (action == "signout") {
            // This call has to come first: it refuses a header without the Bearer prefix and a
            // token that is not live, so the cut below yields exactly the token of the session to
            // end.
            Authenticate(accounts, request);
            accounts.EndSession(request.authorization.substr(std::string(BEARER).size()));
            return ApiResponse::Json("{}");
        }
        if (action == "link") {
            return Link(request);
        }
        if (action == "profile") {
            // The account to rename comes from the token and not from the body, so players can
            // rename only themselves.
            const services::AuthUser user = Authenticate(accounts, request);
            const nlohmann::json body = RequestBody::Object(request.body);
            accounts.UpdateDisplayName(user.userId, RequestBody::OptionalText(body, "displayName"));
            return ApiResponse::Json("{}");
        }
    } catch (const services::AuthException& refusal) {
        // Account rules, the store and Link may refuse with an AuthException. It gets its HTTP
        // status here; without this step it would leave Handle as something other than an
        // ApiError.
        Refuse(refusal.Code());
    }
    throw ApiError::NotFound("There is no sign-in endpoint " + request.path + ".");
}

// A request with a Bearer token is left out even if that token is dead, since only Anonymous looks
// it up. The requests that remain differ in nothing the answer depends on, which is why
// AnonymousAll needs just their count.
bool AuthApi::IsNewAnonymous(const ApiRequest& request) {
    return request.method == "POST" && request.path == std::string(PREFIX) + "anonymous" &&
           request.authorization.rfind(BEARER, 0) != 0;
}

std::vector<ApiResponse> AuthApi::AnonymousAll(std::size_t count) {
    std::vector<ApiResponse> answers;
    answers.reserve(count);
    for (const AccountStore::SignedIn& signedIn : accounts.SignInAnonymously(count)) {
        answers.push_back(SignedIn(signedIn));
    }
    return answers;
}

ApiResponse AuthApi::Anonymous(const ApiRequest& request) {
    const std::string& header = request.authorization;
    if (header.rfind(BEARER, 0) == 0) {
        // An anonymous player choosing anonymous again keeps their account and record.
        const std::string token = header.substr(std::string(BEARER).size());
        // A token that is dead, or that belongs to an account which is not anonymous, is no error
        // here: the request falls through to a new anonymous account. For a live guest the old
        // session is ended before the new one opens, so the tokens in the answer replace the old
        // ones.
        const auto user = accounts.UserForAccessToken(token);
        if (user && user->isAnonymous) {
            accounts.EndSession(token);
            return SignedIn(accounts.OpenSession(*user));
        }
    }
    return SignedIn(accounts.SignInAnonymously());
}

// Callers read what `hash` wrote through its captured references right after this returns, so a
// false from Run must end in the exception and never in a plain return.
void AuthApi::Hash(const std::function<void()>& hash) {
    if (!hashes.Run(hash)) {
        throw ApiError(503, ApiError::DOMAIN, 503,
                       "The server is busy checking passwords; try again in a few seconds.")
            .RetryAfter(2);
    }
}

ApiResponse AuthApi::SignUp(const ApiRequest& request) {
    const nlohmann::json body = RequestBody::Object(request.body);
    const std::string email = RequestBody::OptionalText(body, "email");
    const std::string password = RequestBody::OptionalText(body, "password");
    services::AccountRules::CheckNewAccount(email, password);
    // The lookup comes before the hashing, so an address already in use takes no turn at the gate.
    if (accounts.FindEmailAccount(email)) {
        Refuse(AuthErrorCode::EmailAlreadyInUse);
    }
    std::string hash;
    Hash([&] { hash = services::PasswordHasher::Hash(password); });
    return SignedIn(accounts.CreateEmailAccount(email, hash));
}

ApiResponse AuthApi::SignIn(const ApiRequest& request) {
    const nlohmann::json body = RequestBody::Object(request.body);
    const std::string email = RequestBody::OptionalText(body, "email");
    const std::string password = RequestBody::OptionalText(body, "password");
    services::AccountRules::CheckSignIn(email, password);
    SignInThrottle throttle(accounts);
    // The wait is checked before the account is looked up or a password is hashed, so a throttled
    // try costs neither. It applies to unknown addresses as well.
    Throttle(throttle, email, request.peerAddress, "failed sign-ins");
    const auto account = accounts.FindEmailAccount(email);
    bool matches = false;
    Hash([&] {
        // An unknown address and an account without a password hash take the same branch, and
        // `matches` stays false for both. They then count as failures and get the same
        // InvalidCredential as a wrong password, so the answer does not tell which it was.
        if (account && !account->passwordHash.empty()) {
            matches = services::PasswordHasher::Verify(account->passwordHash, password);
        } else {
            services::PasswordHasher::VerifyAgainstNothing(password);
        }
    });
    if (!matches) {
        throttle.RecordFailure(email, request.peerAddress);
        Refuse(AuthErrorCode::InvalidCredential);
    }
    throttle.RecordSuccess(email);
    // `account` is set here, because `matches` can become true only in the branch that tested it.
    return SignedIn(accounts.OpenSession(account->user));
}

ApiResponse AuthApi::Link(const ApiRequest& request) {
    const services::AuthUser user = Authenticate(accounts, request);
    const nlohmann::json body = RequestBody::Object(request.body);
    const std::string email = RequestBody::OptionalText(body, "email");
    const std::string password = RequestBody::OptionalText(body, "password");
    services::AccountRules::CheckNewAccount(email, password);
    if (!user.isAnonymous) {
        Refuse(AuthErrorCode::AccountNotAnonymous);
    }
    // An address in use is told to the guest, so tries are counted like failed sign-ins.
    SignInThrottle throttle(accounts, SignInThrottle::Kind::Link);
    // Tries are counted under the guest's user id and not under the email, so changing the address
    // from try to try does not start a new count.
    Throttle(throttle, user.userId, request.peerAddress, "tries to add an email");
    try {
        if (accounts.FindEmailAccount(email)) {
            // This is thrown as an AuthException rather than through Refuse so that the catch
            // below sees it and counts the try. An EmailAlreadyInUse out of LinkEmail is counted
            // the same way.
            throw services::AuthException(AuthErrorCode::EmailAlreadyInUse);
        }
        std::string hash;
        Hash([&] { hash = services::PasswordHasher::Hash(password); });
        const services::AuthUser linked = accounts.LinkEmail(user.userId, email, hash);
        throttle.RecordSuccess(user.userId);
        return ApiResponse::Json(
            nlohmann::json{{"user", services::WireFormat::FromUser(linked)}}.dump());
    } catch (const services::AuthException& refusal) {
        if (refusal.Code() == AuthErrorCode::EmailAlreadyInUse) {
            throttle.RecordFailure(user.userId, request.peerAddress);
        }
        // Other refusals pass uncounted. The rethrown exception gets its status in Handle, here
        // 409 for an address in use.
        throw;
    }
}

ApiResponse AuthApi::Platform(const ApiRequest& request) {
    const nlohmann::json body = RequestBody::Object(request.body);
    const std::string code = RequestBody::Text(body, "code");
    if (verifier == nullptr) {
        Refuse(AuthErrorCode::ProviderNotConfigured);
    }
    std::optional<services::PlatformCodeVerifier::Identity> identity;
    try {
        // Two failures are kept apart: an exception means the check could not be made and answers
        // 502, while an empty identity means the code was turned down and answers 401.
        identity = verifier->Verify(code);
    } catch (const std::exception&) {
        Refuse(AuthErrorCode::NetworkRequestFailed);
    }
    if (!identity) {
        Refuse(AuthErrorCode::InvalidPlatformCode);
    }
    return SignedIn(accounts.SignInWithPlatform(identity->playerId, identity->displayName));
}

ApiResponse AuthApi::Refresh(const ApiRequest& request) {
    const nlohmann::json body = RequestBody::Object(request.body);
    // No Bearer header is read: the refresh token in the body is enough, so a player whose access
    // token has expired can still get new ones.
    const auto refreshed = accounts.Refresh(RequestBody::Text(body, "refreshToken"));
    if (!refreshed) {
        throw ApiError::Unauthorized(
            "The refresh token is unknown, already used or signed out; sign in again.");
    }
    return SignedIn(*refreshed);
}

}  // namespace server
