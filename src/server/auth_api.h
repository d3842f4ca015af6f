#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "server/account_store.h"
#include "server/api_request.h"
#include "server/api_response.h"
#include "server/hash_gate.h"
#include "services/auth/platform_code_verifier.h"

namespace server {

/// The sign-in endpoints (all POST with JSON bodies but /v1/auth/me):
/// - /v1/auth/anonymous → a new anonymous account (the same one again when the request carries
///   a live token of an anonymous account)
/// - /v1/auth/signup {"email", "password"} → a new email account
/// - /v1/auth/signin {"email", "password"} → the email account (slowed, then locked out,
///   after repeated failures: 429 with Retry-After)
/// - /v1/auth/platform {"code"} → the games-platform account the verifier names
/// - /v1/auth/refresh {"refreshToken"} → new tokens; the old refresh token dies
/// - /v1/auth/signout (Bearer) → ends the session
/// - GET /v1/auth/me (Bearer) → the account; /v1/auth/profile (Bearer) {"displayName"}
/// - /v1/auth/link (Bearer, a guest's) {"email", "password"} → {"user"}: the same account, now
///   an email account; the session goes on (refused tries throttled like sign-ins)
/// A sign-in answers {"user", "accessToken", "refreshToken", "expiresIn"}. Refusals answer in
/// the "auth" domain with the codes of services::AuthErrorCode.
class AuthApi {
public:
    /// The endpoints over `accounts`, hashing through `hashes`, checking platform codes with
    /// `verifier` (null: platform sign-in is not configured).
    AuthApi(AccountStore& accounts, HashGate& hashes, services::PlatformCodeVerifier* verifier);

    /// True when `path` is one of these endpoints.
    static bool Handles(const std::string& path);
    /// Answers `request` (throws ApiError for a refusal).
    ApiResponse Handle(const ApiRequest& request);
    /// True for a request that makes a new anonymous account (no token of one to keep):
    /// such sign-ins can be answered together, by AnonymousAll.
    static bool IsNewAnonymous(const ApiRequest& request);
    /// `count` new anonymous accounts signed in with one commit, the answer of each (throws
    /// StorageError when the commit failed, which kept none of them).
    std::vector<ApiResponse> AnonymousAll(std::size_t count);
    /// The account of the request's Bearer token; throws ApiError::Unauthorized without a live
    /// one.
    static services::AuthUser Authenticate(AccountStore& accounts, const ApiRequest& request);
    /// The access token of the request's Authorization header; throws ApiError::Unauthorized
    /// without one.
    static std::string AccessTokenOf(const ApiRequest& request);
    /// The account a token lookup found; throws ApiError::Unauthorized when it found none.
    static services::AuthUser RequireLive(const std::optional<services::AuthUser>& user);

private:
    ApiResponse Anonymous(const ApiRequest& request);
    ApiResponse SignUp(const ApiRequest& request);
    ApiResponse SignIn(const ApiRequest& request);
    ApiResponse Link(const ApiRequest& request);
    ApiResponse Platform(const ApiRequest& request);
    ApiResponse Refresh(const ApiRequest& request);
    void Hash(const std::function<void()>& hash);

    AccountStore& accounts;
    HashGate& hashes;
    services::PlatformCodeVerifier* verifier;
};

}  // namespace server
