/*
 * Carries requests to the server on a worker and keeps the session's tokens fresh. Send posts a
 * job that runs Call; on a 401 Call goes through Renew, which trades the refresh token for a new
 * session and passes it to Adopt to be held and written to the token file. A refused token leads
 * to Forget instead. The tokens have no lock, so the methods that touch them must run on the
 * worker, while answers, warnings and the session-ended action go out through the runner's
 * Deliver.
 */
#include "services/remote/remote_connection.h"

#include "engine/core/debug.h"
#include "services/remote/remote_error.h"
#include "services/remote/wire_format.h"

namespace services {

namespace {

constexpr const char* REFRESH_PATH = "/v1/auth/refresh";
constexpr const char* SIGN_OUT_PATH = "/v1/auth/signout";

// A missing key and a value that is not a string both come out as "", so SessionOf needs to test
// only for empty text.
std::string TextOf(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : "";
}

}  // namespace

RemoteConnection::RemoteConnection(Options options, Dispatcher dispatcher)
    : options(std::move(options)),
      transport(this->options.baseUrl, this->options.transport),
      tokenFile(this->options.tokenFile),
      runner(std::move(dispatcher)) {}

RemoteConnection::~RemoteConnection() {
    // Comes before any member is destroyed. The runner, declared last, then goes first, while the
    // transport and tokens its remaining jobs use still exist.
    transport.Abort(options.closeGrace);
}

void RemoteConnection::Send(RemoteRequest request,
                            std::function<void(const RemoteResponse&)> onDone) {
    runner.Post([this, request = std::move(request), onDone = std::move(onDone)]() mutable {
        RemoteResponse response = Call(request);
        runner.Deliver([onDone = std::move(onDone), response = std::move(response)] {
            if (onDone) {
                onDone(response);
            }
        });
    });
}

RemoteResponse RemoteConnection::Call(const RemoteRequest& request) {
    if (!request.signedIn) {
        return transport.Perform(request.method, request.path, request.body, "");
    }
    const std::string used = accessToken;
    RemoteResponse response = transport.Perform(request.method, request.path, request.body, used);
    // Without a refresh token there is nothing to renew with, so the 401 goes back as it is. After
    // a renewal the request is repeated once, and that second answer is final even if it is
    // another 401.
    if (!RemoteError::IsUnauthorized(response) || refreshToken.empty()) {
        return response;
    }
    RemoteResponse answer;
    switch (Renew(refreshToken, &answer, nullptr)) {
        case Renewal::Renewed:
            return transport.Perform(request.method, request.path, request.body, accessToken);
        case Renewal::Refused:
            Forget(true);
            return response;  // the first 401: the player must sign in again
        case Renewal::Unreachable:
            // The caller gets the renewal's trouble, not the 401, so a server that is down does
            // not look like a lost sign-in. The tokens stay for a later try.
            return answer;
    }
    return response;
}

// The tokens in memory are replaced before the file is written, so a failed write costs only the
// next start's sign-in. The sign-out's answer is ignored: a server that fails it does not hold up
// the new session.
void RemoteConnection::Adopt(const Session& session) {
    if (!accessToken.empty() && accessToken != session.accessToken) {
        transport.Perform("POST", SIGN_OUT_PATH, nlohmann::json::object(), accessToken);
    }
    accessToken = session.accessToken;
    refreshToken = session.refreshToken;
    if (options.tokenFile.empty()) {
        return;
    }
    try {
        tokenFile.Write(refreshToken);
    } catch (const std::exception& error) {
        Warn(std::string(error.what()) + " The sign-in is not kept for the next start.");
    }
}

ServiceResultOf<std::optional<AuthUser>> RemoteConnection::Restore() {
    using Result = ServiceResultOf<std::optional<AuthUser>>;
    if (options.tokenFile.empty()) {
        return Result::Success(std::nullopt);
    }
    const TokenFile::ReadResult kept = tokenFile.Read();
    if (kept.status == TokenFile::ReadStatus::Damaged ||
        kept.status == TokenFile::ReadStatus::Unreadable) {
        Warn(kept.problem);
    }
    if (kept.status != TokenFile::ReadStatus::Read) {
        return Result::Success(std::nullopt);
    }
    RemoteResponse answer;
    AuthUser user;
    switch (Renew(kept.token, &answer, &user)) {
        case Renewal::Renewed:
            return Result::Success(user);
        case Renewal::Refused:
            // No notice is sent, since the empty success already tells the caller that nobody is
            // signed in.
            Forget(false);  // a session that ended elsewhere: signed out
            return Result::Success(std::nullopt);
        case Renewal::Unreachable:
            break;
    }
    return Result::Failure(RemoteError::FromResponse(answer));
}

bool RemoteConnection::EndSession() {
    if (!accessToken.empty()) {
        transport.Perform("POST", SIGN_OUT_PATH, nlohmann::json::object(), accessToken);
    }
    accessToken.clear();
    refreshToken.clear();
    return options.tokenFile.empty() || tokenFile.Remove();
}

std::optional<RemoteConnection::Session> RemoteConnection::SessionOf(const nlohmann::json& answer) {
    if (!answer.is_object() || !answer.contains("user") || !answer["user"].is_object()) {
        return std::nullopt;
    }
    Session session{WireFormat::ToUser(answer["user"]), TextOf(answer, "accessToken"),
                    TextOf(answer, "refreshToken")};
    if (session.user.userId.empty() || session.accessToken.empty() ||
        session.refreshToken.empty()) {
        return std::nullopt;
    }
    return session;
}

RemoteConnection::Renewal RemoteConnection::Renew(const std::string& token, RemoteResponse* answer,
                                                  AuthUser* user) {
    *answer = transport.Perform("POST", REFRESH_PATH, nlohmann::json{{"refreshToken", token}}, "");
    // Only a 401 counts as a refusal. Other failures, a 500 as much as a lost connection, end as
    // Unreachable, which keeps the token file.
    if (answer->kind == RemoteResponse::Kind::HttpError && answer->status == 401) {
        return Renewal::Refused;
    }
    const std::optional<Session> session =
        answer->Succeeded() ? SessionOf(answer->body) : std::nullopt;
    if (!session) {
        // A success without usable tokens is rewritten as a bad response, because Call returns
        // this answer and Restore builds its error from it; left alone, it would pass for a
        // success.
        if (answer->Succeeded()) {
            answer->kind = RemoteResponse::Kind::BadResponse;
            answer->error = "The game server at " + options.baseUrl +
                            " answered a sign-in renewal without the session's tokens.";
        }
        return Renewal::Unreachable;
    }
    accessToken.clear();  // the old one died with the renewal: nothing to end at the server
    Adopt(*session);
    if (user != nullptr) {
        *user = session->user;
    }
    return Renewal::Renewed;
}

void RemoteConnection::Forget(bool notify) {
    accessToken.clear();
    refreshToken.clear();
    if (!options.tokenFile.empty() && !tokenFile.Remove()) {
        Warn("The sign-in file \"" + tokenFile.Path().string() +
             "\" could not be removed; remove it by hand to stay signed out.");
    }
    if (notify) {
        // The action is read inside the delivered step, on the game's thread, which is also where
        // SetOnSessionEnded changes it.
        runner.Deliver([this] {
            if (onSessionEnded) {
                onSessionEnded();
            }
        });
    }
}

void RemoteConnection::Warn(const std::string& message) {
    runner.Deliver([message] { engine::Debug::LogWarning(message); });
}

}  // namespace services
