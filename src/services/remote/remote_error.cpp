/*
 * Turns the outcome of a request into the error the game sees, and recognises a rejected access
 * token. Both entry points rely on one strict check of the error body: it either holds all three
 * fields with the right types or does not count as the server's, so a 404 with an HTML page lands
 * in the "http" domain instead of passing for a refusal.
 */
#include "services/remote/remote_error.h"

namespace services {

namespace {

// The {"error": {"domain", "code", "message"}} the server answers a refusal with, if any.
const nlohmann::json* ServerError(const RemoteResponse& response) {
    if (!response.body.is_object()) {
        return nullptr;
    }
    const auto error = response.body.find("error");
    if (error == response.body.end() || !error->is_object()) {
        return nullptr;
    }
    const auto domain = error->find("domain");
    const auto code = error->find("code");
    const auto message = error->find("message");
    // Callers index and convert these fields without checks of their own, so a missing or mistyped
    // one has to be ruled out here.
    if (domain == error->end() || !domain->is_string() || code == error->end() ||
        !code->is_number_integer() || message == error->end() || !message->is_string()) {
        return nullptr;
    }
    // Points into `response.body`, so it is valid only as long as the response.
    return &*error;
}

}  // namespace

ServiceError RemoteError::FromResponse(const RemoteResponse& response) {
    switch (response.kind) {
        case RemoteResponse::Kind::Success:
            return {};
        case RemoteResponse::Kind::ConnectionError:
            return ServiceError(NETWORK, 1, response.error);
        case RemoteResponse::Kind::BadResponse:
            return ServiceError(HTTP, 0, response.error);
        case RemoteResponse::Kind::HttpError:
            break;
    }
    if (const nlohmann::json* error = ServerError(response)) {
        std::string message = (*error)["message"].get<std::string>();
        // With `retryAfter` "30", "Too many tries." becomes "Too many tries. Try again in 30
        // seconds."
        if (!response.retryAfter.empty() && message.find("try again") == std::string::npos) {
            message += " Try again in " + response.retryAfter + " seconds.";
        }
        return ServiceError((*error)["domain"].get<std::string>(), (*error)["code"].get<int>(),
                            message);
    }
    return ServiceError(HTTP, static_cast<int>(response.status),
                        response.error + " Is --backend the game server's address?");
}

bool RemoteError::IsUnauthorized(const RemoteResponse& response) {
    if (response.kind != RemoteResponse::Kind::HttpError || response.status != 401) {
        return false;
    }
    const nlohmann::json* error = ServerError(response);
    return error != nullptr && (*error)["domain"] == SERVER;
}

}  // namespace services
