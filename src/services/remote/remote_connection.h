#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "services/auth/auth_user.h"
#include "services/auth/token_file.h"
#include "services/common/async_runner.h"
#include "services/common/dispatcher.h"
#include "services/common/service_result.h"
#include "services/remote/json_transport.h"
#include "services/remote/remote_request.h"
#include "services/remote/remote_response.h"

namespace services {

/// The game's asynchronous connection to its server, shared by the remote authentication
/// service and the remote document store: JSON requests over libcurl on a worker thread of its
/// own, one after another in the order asked, with the results handed to the game's thread
/// through the dispatcher, never inside the call.
///
/// It holds the signed-in player's session: the access token (in memory only) and the refresh
/// token, which is also kept in a token file readable by the player only, so the sign-in
/// outlives the game. A signed-in request that the server answers with 401 renews the tokens
/// once with the refresh token and is sent again; when the server refuses the refresh token,
/// the session is over: the token file is removed and the session-ended action runs.
///
/// Destroying the connection sends the requests already asked (so a write is not lost) but
/// gives the server only `closeGrace` to answer them; no completion runs after it is gone.
class RemoteConnection {
public:
    /// Where the server is, where the sign-in is kept, and the limits of each request.
    struct Options {
        std::string baseUrl;                         ///< "http://127.0.0.1:8480", no trailing slash
        std::filesystem::path tokenFile;             ///< the kept refresh token ("" keeps nothing)
        JsonTransport::Options transport;            ///< timeouts of each request
        std::chrono::milliseconds closeGrace{3000};  ///< how long closing waits for the server
    };
    /// A session the server opened: {"user", "accessToken", "refreshToken", "expiresIn"}.
    struct Session {
        AuthUser user;             ///< the signed-in account
        std::string accessToken;   ///< for the Authorization header
        std::string refreshToken;  ///< renews the access token
    };

    /// A connection with `options`, delivering through `dispatcher`.
    RemoteConnection(Options options, Dispatcher dispatcher = {});
    ~RemoteConnection();
    RemoteConnection(const RemoteConnection&) = delete;
    RemoteConnection& operator=(const RemoteConnection&) = delete;

    /// Sends `request`; `onDone` (may be empty) gets the answer on the game's thread.
    void Send(RemoteRequest request, std::function<void(const RemoteResponse&)> onDone);
    /// Runs `work` on the worker (where it may call the worker-side members below), then
    /// `onDone` (may be empty) with its result on the game's thread. R is a ServiceResult type.
    template <class R>
    void Run(std::function<R()> work, std::function<void(const R&)> onDone) {
        runner.Run<R>(std::move(work), std::move(onDone));
    }
    /// Sets the action run on the game's thread when the server ended the session (a refused
    /// refresh token); an empty one clears it.
    void SetOnSessionEnded(std::function<void()> action) { onSessionEnded = std::move(action); }
    /// The server's address.
    const std::string& BaseUrl() const { return options.baseUrl; }
    /// The token file.
    const std::filesystem::path& TokenFilePath() const { return options.tokenFile; }

    // Worker thread only (inside Run):

    /// Sends `request` and waits for the answer, with the access token when it asks for it.
    RemoteResponse Call(const RemoteRequest& request);
    /// Makes `session` the signed-in one and keeps its refresh token in the file. A session
    /// held before is ended at the server first (best effort).
    void Adopt(const Session& session);
    /// Renews the kept sign-in with the refresh token of the token file. Succeeds with the
    /// account; with nothing when there is no kept sign-in or the server refused it (the file
    /// is then removed); fails on trouble reaching the server (the file is kept).
    ServiceResultOf<std::optional<AuthUser>> Restore();
    /// Ends the session at the server (best effort) and forgets it; true when the token file
    /// is gone afterwards.
    bool EndSession();
    /// True while a session is held.
    bool HasSession() const { return !refreshToken.empty(); }

    /// The session a sign-in answer holds; nothing when the answer lacks its parts.
    static std::optional<Session> SessionOf(const nlohmann::json& answer);

private:
    enum class Renewal { Renewed, Refused, Unreachable };

    Renewal Renew(const std::string& token, RemoteResponse* answer, AuthUser* user);
    void Forget(bool notify);
    void Warn(const std::string& message);

    Options options;
    JsonTransport transport;
    TokenFile tokenFile;
    // The worker's session (secrets: never logged).
    std::string accessToken;
    std::string refreshToken;
    // The game's thread only.
    std::function<void()> onSessionEnded;
    AsyncRunner runner;  // last: joined before the state above goes
};

}  // namespace services
