/*
 * Stands in for the real sign-in service and keeps control of time in the test's hands. The
 * sign-in, create and link calls only store a request with its callback, and Complete later
 * answers the oldest one. Readiness, profile updates and sign-out need no decision and succeed by
 * themselves. Those answers all go through the main-thread queue, so a caller never gets its
 * callback while its own call is still running. SetUser is the exception and notifies at once.
 */
#pragma once

// An authentication service for the sign-in tests whose answers the test decides: each request
// waits in a list until the test completes it (success, cancellation or a failure with causes),
// and the completion then arrives through the main-thread queue like a real service's.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/main_thread_queue.h"
#include "services/auth/auth_service.h"

namespace testing_support {

class ScriptedAuthService : public services::AuthService {
public:
    using Result = services::ServiceResultOf<services::AuthUser>;

    // What was asked for and whom to answer. Fields that do not apply to the kind stay empty, so a
    // test can check just those it cares about.
    struct Request {
        std::string kind;  // "anonymous", "credential", "email", "create", "link"
        std::string email;
        std::string password;
        std::string code;
        services::CompletionOf<services::AuthUser> onDone;
    };

    std::optional<services::AuthUser> CurrentUser() const override { return current; }
    // The callback may be empty, here and in the other calls, so it is tested before use.
    void WhenReady(services::Completion onDone) override {
        Post([onDone] {
            if (onDone) {
                onDone(services::ServiceResult::Success());
            }
        });
    }
    void SignInAnonymously(services::CompletionOf<services::AuthUser> onDone) override {
        requests.push_back({"anonymous", "", "", "", std::move(onDone)});
    }
    void SignInWithCredential(const services::AuthCredential& credential,
                              services::CompletionOf<services::AuthUser> onDone) override {
        requests.push_back({"credential", "", "", credential.ServerAuthCode(), std::move(onDone)});
    }
    void SignInWithEmailAndPassword(const std::string& email, const std::string& password,
                                    services::CompletionOf<services::AuthUser> onDone) override {
        requests.push_back({"email", email, password, "", std::move(onDone)});
    }
    void CreateUserWithEmailAndPassword(
        const std::string& email, const std::string& password,
        services::CompletionOf<services::AuthUser> onDone) override {
        requests.push_back({"create", email, password, "", std::move(onDone)});
    }
    void LinkWithEmailAndPassword(const std::string& email, const std::string& password,
                                  services::CompletionOf<services::AuthUser> onDone) override {
        requests.push_back({"link", email, password, "", std::move(onDone)});
    }
    // Ignores the new name and leaves the current user as it is.
    void UpdateProfile(const std::string&, services::Completion onDone) override {
        Post([onDone] {
            if (onDone) {
                onDone(services::ServiceResult::Success());
            }
        });
    }
    void SignOut(services::Completion onDone) override {
        // Counted at the call, while the user is cleared only when the queued action runs. A test
        // can therefore see the count rise before CurrentUser is empty.
        ++signOuts;
        Post([this, onDone] {
            SetUser(std::nullopt);
            if (onDone) {
                onDone(services::ServiceResult::Success());
            }
        });
    }

    /// Makes `user` the signed-in account (as a restored sign-in) and notifies.
    void SetUser(std::optional<services::AuthUser> user) {
        // The user is stored before the listeners run, so a listener asking for CurrentUser gets
        // the new one. They are notified even if the same user is set again.
        current = std::move(user);
        onStateChanged.Invoke();
    }
    /// Completes the oldest waiting request with `result` (signing the user in on success).
    void Complete(const Result& result) {
        // There must be a waiting request, since the first is taken without a check. It leaves the
        // list here and not in the queued action, so a test can tell the next request from the one
        // just answered.
        Request request = std::move(requests.front());
        requests.erase(requests.begin());
        // The result is copied into the action, because callers often pass a temporary that is
        // gone when the queue runs.
        Post([this, request = std::move(request), result] {
            if (result.IsSucceeded()) {
                // The state changes before the callback is called, so the code that asked already
                // finds the user signed in. After a failure or cancellation the current user stays
                // untouched.
                SetUser(result.Value());
            }
            if (request.onDone) {
                request.onDone(result);
            }
        });
    }
    // Builds an account for tests; whether it is a guest follows from the provider alone, so the
    // two cannot disagree.
    static services::AuthUser User(std::string id, std::string provider, std::string name = "") {
        services::AuthUser user;
        user.userId = std::move(id);
        user.providerId = provider;
        user.isAnonymous = provider == services::AuthUser::PROVIDER_ANONYMOUS;
        user.displayName = std::move(name);
        return user;
    }

    // Waiting requests, oldest first.
    std::vector<Request> requests;
    int signOuts = 0;

private:
    static void Post(std::function<void()> action) {
        engine::MainThreadQueue::Main().Post(std::move(action));
    }

    std::optional<services::AuthUser> current;
};

}  // namespace testing_support
