/*
 * Plays a sign-in and document service out of a few maps. Each request enters through Respond on
 * the responder's thread, which counts it, lets an override answer first, and then sends it to
 * Auth, Query or Document; all but the sign-in and refresh actions need a live access token.
 * Signing in or refreshing issues a new pair of tokens, and the test can drop tokens from its own
 * thread to force the client to renew or sign out. One mutex guards all the maps: Respond holds it
 * for the whole request, so the private helpers rely on it and must not lock again.
 */
#pragma once

// A stand-in for the game server in the remote clients' tests: the sign-in and document
// endpoints over loopback, kept in memory, with ways to make the server misbehave (expire every
// access token, forget every session, answer one path with a given status). Queries support
// equality filters, one ordering and a limit, which is what the tests ask.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

#include "services/http/loopback_responder.h"

namespace testing_support {

class FakeGameServer {
public:
    using Answer = LoopbackResponder::Answer;
    using Exchange = LoopbackResponder::Exchange;

    // The responder may call Respond as soon as it is built; as the last member it is built after
    // the mutex and the maps that Respond uses.
    FakeGameServer() : responder([this](const Exchange& exchange) { return Respond(exchange); }) {}

    std::string BaseUrl() const { return responder.BaseUrl(); }

    /// Every access token stops working (as when they expire); refresh tokens still work.
    void ExpireAccessTokens() {
        std::lock_guard lock(mutex);
        access.clear();
    }
    /// Every session ends: access and refresh tokens stop working.
    void ForgetSessions() {
        // Accounts and documents stay, so only the right to reach them is lost.
        std::lock_guard lock(mutex);
        access.clear();
        refresh.clear();
    }
    /// Answers `method` `path` with `answer` from now on, whatever it asks.
    void Override(const std::string& method, const std::string& path, Answer answer) {
        std::lock_guard lock(mutex);
        // The key is the method, a space and the decoded path, such as "PUT
        // /v1/documents/users/someone", so two methods on one path can have different answers.
        overrides[method + " " + path] = std::move(answer);
    }
    /// Requests received for `path` (the decoded path).
    int Requests(const std::string& path) const {
        std::lock_guard lock(mutex);
        const auto it = hits.find(path);
        return it == hits.end() ? 0 : it->second;
    }
    /// A stored document, or nothing.
    std::optional<nlohmann::json> Stored(const std::string& collection, const std::string& id) {
        std::lock_guard lock(mutex);
        const auto it = documents.find({collection, id});
        // Hands out a copy, which stays valid after the lock is released. The id is the plain one,
        // not percent-encoded.
        return it == documents.end() ? std::nullopt : std::optional(it->second);
    }
    /// True when `token` is a live refresh token.
    bool IsLiveRefreshToken(const std::string& token) const {
        std::lock_guard lock(mutex);
        return refresh.count(token) != 0;
    }

private:
    // The user object is sent to clients as it is; the password is kept outside it so that it
    // never appears in an answer.
    struct Account {
        nlohmann::json user;
        std::string password;
    };

    static Answer Json(int status, const nlohmann::json& body) {
        Answer answer;
        answer.status = status;
        answer.body = body.dump();
        return answer;
    }
    // The error shape used for refusals here: {"error": {"domain", "code", "message"}}. The code
    // in the body is separate from the HTTP status, as in 409 with "auth" and 6.
    static Answer Refusal(int status, const std::string& domain, int code,
                          const std::string& message) {
        return Json(status,
                    {{"error", {{"domain", domain}, {"code", code}, {"message", message}}}});
    }

    // Turns each %XX into its byte: "7%2Fb%20c" becomes "7/b c". A percent sign with fewer than
    // two characters after it is copied as it stands.
    static std::string Decoded(const std::string& text) {
        std::string out;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '%' && i + 2 < text.size()) {
                out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                out += text[i];
            }
        }
        return out;
    }

    // Writes the next serial as 64 hex digits plus the terminating zero, hence 65 characters. The
    // counter only goes up, so no two tokens are alike.
    std::string NewToken() {
        char text[65];
        std::snprintf(text, sizeof text, "%064llx", static_cast<unsigned long long>(++serial));
        return text;
    }

    // Issues a fresh token pair for an account that must already exist, and leaves the user's
    // earlier tokens alone. On a new server the first anonymous sign-in uses serial 1 for "anon1",
    // 2 for the access token and 3 for the refresh token.
    Answer SignedIn(const std::string& userId) {
        const std::string accessToken = NewToken();
        const std::string refreshToken = NewToken();
        access[accessToken] = userId;
        refresh[refreshToken] = userId;
        return Json(200, {{"user", accounts[userId].user},
                          {"accessToken", accessToken},
                          {"refreshToken", refreshToken},
                          {"expiresIn", 3600}});
    }

    // Finds the user behind the Authorization header; nothing when the "Bearer " prefix is missing
    // or the token is not a live access token. A refresh token does not pass, as it is kept in
    // another map.
    std::optional<std::string> Caller(const Exchange& exchange) const {
        const std::string bearer = "Bearer ";
        if (exchange.authorization.rfind(bearer, 0) != 0) {
            return std::nullopt;
        }
        const auto it = access.find(exchange.authorization.substr(bearer.size()));
        return it == access.end() ? std::nullopt : std::optional(it->second);
    }

    Answer Respond(const Exchange& exchange) {
        std::lock_guard lock(mutex);
        const std::string path = Decoded(exchange.target);
        // Counted before the overrides and the token check, so refused and overridden requests
        // show up in Requests too. The method is not part of the key.
        ++hits[path];
        // Comes before the token check, so an override answers even a caller who is not signed in.
        if (const auto it = overrides.find(exchange.method + " " + path); it != overrides.end()) {
            return it->second;
        }
        // An empty body is read as an empty object, because value() with a default works on
        // objects only. The last argument makes the parser return a discarded value for bad JSON
        // instead of throwing.
        const nlohmann::json body =
            nlohmann::json::parse(exchange.body.empty() ? "{}" : exchange.body, nullptr, false);
        if (path.rfind("/v1/auth/", 0) == 0) {
            // Nine is the length of "/v1/auth/", which leaves the action, such as "refresh".
            return Auth(exchange, path.substr(9), body);
        }
        const auto caller = Caller(exchange);
        if (!caller) {
            return Refusal(401, "server", 401, "The access token is unknown or expired.");
        }
        if (path == "/v1/query" || path == "/v1/count") {
            return Query(body, path == "/v1/count");
        }
        // Passes on the target still encoded, past the 14 characters of "/v1/documents/". With the
        // decoded path, a slash inside an id could not be told from a separator.
        return Document(exchange.method, exchange.target.substr(14), body);
    }

    // The anonymous, signup, signin and refresh actions work without an access token. Everything
    // after them needs one, so an unknown action gives 404 only to a signed-in caller and 401 to
    // others.
    Answer Auth(const Exchange& exchange, const std::string& action, const nlohmann::json& body) {
        if (action == "anonymous") {
            const std::string id = "anon" + std::to_string(++serial);
            accounts[id] = {{{"userId", id},
                             {"email", ""},
                             {"displayName", ""},
                             {"isAnonymous", true},
                             {"providerId", "anonymous"}},
                            ""};
            return SignedIn(id);
        }
        if (action == "signup" || action == "signin") {
            const std::string email = body.value("email", "");
            const std::string password = body.value("password", "");
            for (auto& [id, account] : accounts) {
                // Anonymous accounts have the email "" and the password "", so without the check
                // for an empty address a sign-in with two empty strings would match one of them.
                if (account.user["email"] == email && !email.empty()) {
                    if (action == "signup") {
                        return Refusal(409, "auth", 6,
                                       "The email address is already in use by another account.");
                    }
                    // A wrong password falls through to the refusal below, the same one an unknown
                    // address gets.
                    if (account.password == password) {
                        return SignedIn(id);
                    }
                }
            }
            if (action == "signin") {
                return Refusal(401, "auth", 7, "The email address or the password is wrong.");
            }
            const std::string id = "mail" + std::to_string(++serial);
            accounts[id] = {{{"userId", id},
                             {"email", email},
                             {"displayName", ""},
                             {"isAnonymous", false},
                             {"providerId", "emailAndPassword"}},
                            password};
            return SignedIn(id);
        }
        if (action == "refresh") {
            const auto it = refresh.find(body.value("refreshToken", ""));
            if (it == refresh.end()) {
                return Refusal(401, "server", 401, "The refresh token is unknown; sign in again.");
            }
            // Copied before the erase, which invalidates `it`. Erasing makes a refresh token work
            // once: the caller has to keep the new one from this answer.
            const std::string userId = it->second;
            refresh.erase(it);
            return SignedIn(userId);
        }
        const auto caller = Caller(exchange);
        if (!caller) {
            return Refusal(401, "server", 401, "The access token is unknown or expired.");
        }
        if (action == "signout") {
            // Seven is the length of "Bearer "; Caller has already checked that the header starts
            // with it.
            access.erase(exchange.authorization.substr(7));
            return Json(200, nlohmann::json::object());
        }
        if (action == "profile") {
            accounts[*caller].user["displayName"] = body.value("displayName", "");
            return Json(200, nlohmann::json::object());
        }
        return Refusal(404, "server", 404, "No such endpoint.");
    }

    Answer Document(const std::string& method, const std::string& rest,
                    const nlohmann::json& body) {
        // rest: "{collection}/{id}" or "{collection}/{id}/increment", each part encoded
        const size_t slash = rest.find('/');
        const size_t third = rest.find('/', slash + 1);
        const std::string collection = Decoded(rest.substr(0, slash));
        // Without a third part, `third` is npos and the length wraps to a huge number, which
        // substr cuts at the end of the text: "levels/3" gives "3". In
        // "levels/7%2Fb%20c/increment" the slashes are at 6 and 16, so the id is the nine
        // characters between.
        const std::string id = Decoded(rest.substr(slash + 1, third - slash - 1));
        const bool increment = third != std::string::npos;
        const auto key = std::make_pair(collection, id);
        const auto found = documents.find(key);
        if (method == "GET") {
            // A missing document is no error for a read: status 200, `exists` false and an empty
            // object as data.
            return Json(200, {{"exists", found != documents.end()},
                              {"id", id},
                              {"data", found != documents.end() ? found->second
                                                                : nlohmann::json::object()}});
        }
        if (method == "PUT") {
            // Replaces the whole document; fields that the new body lacks are gone.
            documents[key] = body;
            return Json(200, nlohmann::json::object());
        }
        if (method == "DELETE") {
            // Deleting a document that is not there succeeds as well.
            documents.erase(key);
            return Json(200, nlohmann::json::object());
        }
        // From here on the request changes fields of a document, which has to exist already.
        if (found == documents.end()) {
            return Refusal(
                404, "storage", 2,
                "There is no document \"" + id + "\" in \"" + collection + "\" to change.");
        }
        const std::string field = body.value("field", "");
        if (increment) {
            nlohmann::json& value = found->second[field];
            // A field that is missing or holds no integer counts as zero: 2 with "by" 1 gives 3,
            // and a new field gives 1.
            value = (value.is_number_integer() ? value.get<std::int64_t>() : 0) +
                    body.value("by", std::int64_t{0});
            return Json(200, {{"value", value}});
        }
        found->second[field] = body["value"];
        return Json(200, nlohmann::json::object());
    }

    Answer Query(const nlohmann::json& query, bool count) {
        nlohmann::json found = nlohmann::json::array();
        // The map is ordered by collection and then id, so matches come out in id order before any
        // sorting.
        for (const auto& [key, data] : documents) {
            if (key.first != query.value("collection", "")) {
                continue;
            }
            bool matches = true;
            for (const auto& filter : query.value("filters", nlohmann::json::array())) {
                // Filters are joined by "and". A missing field reads as null, so it equals only a
                // filter whose value is null.
                matches = matches && data.value(filter["field"].get<std::string>(),
                                                nlohmann::json()) == filter["value"];
            }
            if (matches) {
                found.push_back({{"id", key.second}, {"data", data}});
            }
        }
        const auto orders = query.value("orders", nlohmann::json::array());
        if (!orders.empty()) {
            const std::string field = orders[0]["field"];
            const bool descending = orders[0]["direction"] == "desc";
            // Descending swaps the operands instead of reversing the result, so together with the
            // stable sort, documents with equal values stay in id order both ways.
            std::stable_sort(found.begin(), found.end(), [&](const auto& a, const auto& b) {
                const auto& x = a["data"][field];
                const auto& y = b["data"][field];
                return descending ? y < x : x < y;
            });
        }
        // Cuts only when there are more matches than the limit; otherwise begin() plus the limit
        // would point past the end.
        if (query.contains("limit") && found.size() > query["limit"].get<size_t>()) {
            found.erase(found.begin() + query["limit"].get<std::ptrdiff_t>(), found.end());
        }
        // Taken after the cut, so a limit also caps the count.
        if (count) {
            return Json(200, {{"count", found.size()}});
        }
        return Json(200, {{"documents", found}});
    }

    mutable std::mutex mutex;
    // Shared by tokens and account ids, so numbers in ids have gaps.
    unsigned long long serial = 0;
    std::map<std::string, Account> accounts;
    std::map<std::string, std::string> access;   // access token -> user id
    std::map<std::string, std::string> refresh;  // refresh token -> user id
    // Keyed by collection and id, both decoded.
    std::map<std::pair<std::string, std::string>, nlohmann::json> documents;
    std::map<std::string, LoopbackResponder::Answer> overrides;
    std::map<std::string, int> hits;
    LoopbackResponder responder;  // last: stopped before the state above goes
};

}  // namespace testing_support
