/*
 * Tests the account requests over HTTP: anonymous, email and platform sign-in, refresh, sign-out,
 * and adding an email to a guest account. A sign-in gives an access token and a refresh token, and
 * later requests use them to show whether the session still holds. Time is moved with Advance
 * instead of waiting, which lets the tests reach token expiry and the end of a lockout. Refusals
 * are mostly checked by HTTP status together with the domain and code in the body, since several
 * errors share a status.
 */
#include <gtest/gtest.h>

#include <string>

#include "server/api_request.h"
#include "server/http_server.h"
#include "server/support/backend_fixture.h"

namespace {

using nlohmann::json;
using server_testing::BackendFixture;
using server_testing::HttpAnswer;
using server_testing::Player;

// Adds nothing to the base and seeds no players, so a test that needs an account makes it itself.
class ServerAuth : public BackendFixture {};
QUORVELL_ON_BOTH_STORES(ServerAuth);

// Signing in anonymously depends on the token sent along: with a live guest session the account is
// kept, without one a new account is made.
TEST_P(ServerAuth, CanSignInAnonymouslyAndAgainAsTheSameAccount) {
    const Player first = SignInAnonymously();
    ASSERT_EQ(first.accessToken.size(), 64u);
    ASSERT_EQ(first.refreshToken.size(), 64u);
    // Asking with the token shows which account the server connects it to, independently of what
    // the sign-in answer said.
    const HttpAnswer me = Client().Send("GET", "/v1/auth/me", "", first.accessToken);
    ASSERT_EQ(me.status, 200) << me.text;
    EXPECT_EQ(me.body["user"]["userId"], first.userId);
    EXPECT_EQ(me.body["user"]["isAnonymous"], true);
    EXPECT_EQ(me.body["user"]["providerId"], "anonymous");

    // Choosing anonymous again with the held session keeps the account; the old token dies.
    const HttpAnswer again = Client().Send("POST", "/v1/auth/anonymous", "", first.accessToken);
    ASSERT_EQ(again.status, 200) << again.text;
    EXPECT_EQ(again.body["user"]["userId"], first.userId);
    // The account stays but the access token is replaced, so a client has to store the new one;
    // the old one gives 401 on the next line.
    EXPECT_NE(again.body["accessToken"], first.accessToken);
    EXPECT_EQ(Client().Send("GET", "/v1/auth/me", "", first.accessToken).status, 401);

    // Without a session it is a new account.
    EXPECT_NE(SignInAnonymously().userId, first.userId);
}

// The address is returned as it was typed but compared without case, so signing in with small
// letters must find the same user id.
TEST_P(ServerAuth, CanSignUpAndSignInWithEmail) {
    const HttpAnswer signUp = Client().Json(
        "POST", "/v1/auth/signup", {{"email", "Ada@Example.com"}, {"password", "secret1"}});
    ASSERT_EQ(signUp.status, 200) << signUp.text;
    EXPECT_EQ(signUp.body["user"]["providerId"], "emailAndPassword");
    EXPECT_EQ(signUp.body["user"]["email"], "Ada@Example.com");
    // In seconds. The expiry test below relies on the same lifetime.
    EXPECT_EQ(signUp.body["expiresIn"], 3600);

    // Addresses compare without regard to case.
    const HttpAnswer signIn = Client().Json(
        "POST", "/v1/auth/signin", {{"email", "ada@example.com"}, {"password", "secret1"}});
    ASSERT_EQ(signIn.status, 200) << signIn.text;
    EXPECT_EQ(signIn.body["user"]["userId"], signUp.body["user"]["userId"]);

    const HttpAnswer wrong = Client().Json("POST", "/v1/auth/signin",
                                           {{"email", "ada@example.com"}, {"password", "secret2"}});
    EXPECT_EQ(wrong.status, 401);
    EXPECT_EQ(wrong.ErrorDomain(), "auth");
    EXPECT_EQ(wrong.ErrorCode(), 7);
    const HttpAnswer unknown = Client().Json(
        "POST", "/v1/auth/signin", {{"email", "bob@example.com"}, {"password", "secret1"}});
    EXPECT_EQ(unknown.status, 401);
    EXPECT_EQ(unknown.ErrorCode(), 7);  // not told apart from a wrong password
}

// Covers the refusals of sign-up. One account is made first, so that the row for an address in use
// has something to collide with.
TEST_P(ServerAuth, RefusesBadSignUps) {
    ASSERT_EQ(Client()
                  .Json("POST", "/v1/auth/signup",
                        {{"email", "taken@example.com"}, {"password", "secret1"}})
                  .status,
              200);
    // The body is plain text and not a json value, so that rows can hold input that does not
    // parse.
    struct Case {
        const char* name;
        std::string body;
        long status;
        std::string domain;
        int code;
    };
    // Problems with a field are in the "auth" domain with their own codes. A body that is not a
    // JSON object is in the "server" domain with the HTTP status as its code. The address in use
    // is written in capitals to show that case does not get round the check.
    const Case cases[] = {
        {"no email", R"({"password": "secret1"})", 400, "auth", 2},
        {"malformed email", R"({"email": "nobody", "password": "secret1"})", 400, "auth", 3},
        {"no password", R"({"email": "a@example.com"})", 400, "auth", 4},
        {"short password", R"({"email": "a@example.com", "password": "abc"})", 400, "auth", 5},
        {"address in use", R"({"email": "TAKEN@example.com", "password": "secret1"})", 409, "auth",
         6},
        {"not JSON", "{email", 400, "server", 400},
        {"not an object", "[1, 2]", 400, "server", 400},
    };
    for (const Case& c : cases) {
        // Send passes the text on unchanged, which the malformed rows need.
        const HttpAnswer answer = Client().Send("POST", "/v1/auth/signup", c.body);
        EXPECT_EQ(answer.status, c.status) << c.name << ": " << answer.text;
        EXPECT_EQ(answer.ErrorDomain(), c.domain) << c.name;
        EXPECT_EQ(answer.ErrorCode(), c.code) << c.name;
        EXPECT_FALSE(answer.body["error"].value("message", "").empty()) << c.name;
    }
}

// A refresh replaces both tokens and keeps the user. Afterwards neither of the old tokens may
// work.
TEST_P(ServerAuth, RefreshRotatesTheTokens) {
    const Player player = SignInAnonymously();
    const HttpAnswer refreshed =
        Client().Json("POST", "/v1/auth/refresh", {{"refreshToken", player.refreshToken}});
    ASSERT_EQ(refreshed.status, 200) << refreshed.text;
    EXPECT_EQ(refreshed.body["user"]["userId"], player.userId);
    const std::string access = refreshed.body["accessToken"];
    EXPECT_NE(access, player.accessToken);
    EXPECT_NE(refreshed.body["refreshToken"], player.refreshToken);

    EXPECT_EQ(Client().Send("GET", "/v1/auth/me", "", access).status, 200);
    // The old access token ends at once, although its hour is not over.
    EXPECT_EQ(Client().Send("GET", "/v1/auth/me", "", player.accessToken).status, 401);
    // A refresh token works once.
    EXPECT_EQ(
        Client().Json("POST", "/v1/auth/refresh", {{"refreshToken", player.refreshToken}}).status,
        401);
}

// Signing out must end the refresh token as well, or the session could be brought back with it.
TEST_P(ServerAuth, SignOutEndsTheSession) {
    const Player player = SignInAnonymously();
    EXPECT_EQ(Client().Send("POST", "/v1/auth/signout", "", player.accessToken).status, 200);
    EXPECT_EQ(Client().Send("GET", "/v1/auth/me", "", player.accessToken).status, 401);
    EXPECT_EQ(
        Client().Json("POST", "/v1/auth/refresh", {{"refreshToken", player.refreshToken}}).status,
        401);
    // The token no longer belongs to a session, so signing out a second time is refused like any
    // other request with a dead token.
    EXPECT_EQ(Client().Send("POST", "/v1/auth/signout", "", player.accessToken).status, 401);
}

// Checks one second on each side of the limit: 3599 is accepted, and two more seconds make 3601,
// which is refused. Exactly 3600 is not tested.
TEST_P(ServerAuth, AccessTokensExpireWithinAnHour) {
    const Player player = SignInAnonymously();
    Advance(3599);
    EXPECT_EQ(Client().Send("GET", "/v1/auth/me", "", player.accessToken).status, 200);
    Advance(2);
    const HttpAnswer expired = Client().Send("GET", "/v1/auth/me", "", player.accessToken);
    EXPECT_EQ(expired.status, 401);
    // An expired token is reported in the "server" domain, unlike a wrong password, which is in
    // "auth".
    EXPECT_EQ(expired.ErrorDomain(), "server");
    // The refresh token still gives a fresh pair.
    const HttpAnswer refreshed =
        Client().Json("POST", "/v1/auth/refresh", {{"refreshToken", player.refreshToken}});
    ASSERT_EQ(refreshed.status, 200);
    EXPECT_EQ(Client()
                  .Send("GET", "/v1/auth/me", "", refreshed.body["accessToken"].get<std::string>())
                  .status,
              200);
}

// Counts failures for one account. Two are answered at once, a third try straight after them is
// told to wait, and after five failures the account is locked for a time.
TEST_P(ServerAuth, RepeatedFailuresAreSlowedThenLockedOut) {
    ASSERT_EQ(Client()
                  .Json("POST", "/v1/auth/signup",
                        {{"email", "ada@example.com"}, {"password", "secret1"}})
                  .status,
              200);
    const json wrong{{"email", "ada@example.com"}, {"password", "wrong!!"}};
    const json right{{"email", "ada@example.com"}, {"password", "secret1"}};
    // These two failures happen at the same clock time and still get a plain 401. The wait begins
    // only with the try after them.
    EXPECT_EQ(Client().Json("POST", "/v1/auth/signin", wrong).status, 401);
    EXPECT_EQ(Client().Json("POST", "/v1/auth/signin", wrong).status, 401);
    // From the third try each one waits after the last failure.
    const HttpAnswer slowed = Client().Json("POST", "/v1/auth/signin", right);
    // The password is right and the answer is still 429, so the wait applies whatever the password
    // is.
    EXPECT_EQ(slowed.status, 429);
    EXPECT_EQ(slowed.headers.at("retry-after"), "1");
    // A minute is longer than the wait, so each of these tries reaches the password check and
    // fails. With the first two that makes five; the try answered with 429 is not one of them.
    for (int i = 0; i < 3; ++i) {
        Advance(60);
        EXPECT_EQ(Client().Json("POST", "/v1/auth/signin", wrong).status, 401);
    }
    // Five failures within ten minutes lock the account, the right password too.
    Advance(60);
    const HttpAnswer locked = Client().Json("POST", "/v1/auth/signin", right);
    ASSERT_EQ(locked.status, 429) << locked.text;
    // More than 60 seconds shows that this is the lockout, since pauses of 60 were enough to get
    // past the shorter waits.
    const int retryAfter = locked.body["error"]["retryAfter"];
    EXPECT_GT(retryAfter, 60);
    EXPECT_LE(retryAfter, 600);
    // The header and the body must give the same number, so a client may read either.
    EXPECT_EQ(locked.headers.at("retry-after"), std::to_string(retryAfter));
    // Moving on by exactly the reported time must be enough, with no extra second.
    Advance(retryAfter);
    EXPECT_EQ(Client().Json("POST", "/v1/auth/signin", right).status, 200);
}

// Uses a different email for each try, so no account collects more than one failure. Only a limit
// on where the requests come from can explain the lockout.
TEST_P(ServerAuth, ManyFailuresFromOneAddressAreLockedOut) {
    for (int i = 0; i < 10; ++i) {
        const json attempt{{"email", "pilot" + std::to_string(i) + "@example.com"},
                           {"password", "wrong!!"}};
        EXPECT_EQ(Client().Json("POST", "/v1/auth/signin", attempt).status, 401) << i;
    }
    // The eleventh try uses an email that has not failed before and is still refused.
    const HttpAnswer locked = Client().Json(
        "POST", "/v1/auth/signin", {{"email", "someone@example.com"}, {"password", "secret1"}});
    EXPECT_EQ(locked.status, 429);
    // The default of 0 makes a missing retryAfter fail this check too.
    EXPECT_GT(locked.body["error"].value("retryAfter", 0), 0);
}

// Without a verifier address in the options, platform sign-in answers 501 with a code of its own,
// and the message says what is missing.
TEST_P(ServerAuth, PlatformSignInNeedsAVerifier) {
    const HttpAnswer answer = Client().Json("POST", "/v1/auth/platform", {{"code", "abc"}});
    EXPECT_EQ(answer.status, 501);
    EXPECT_EQ(answer.ErrorDomain(), "auth");
    EXPECT_EQ(answer.ErrorCode(), 9);
    EXPECT_NE(answer.body["error"]["message"].get<std::string>().find("not configured"),
              std::string::npos);
}

TEST_P(ServerAuth, PlatformSignInAsksTheVerifier) {
    // A stand-in for the games platform, on loopback.
    server::ServerMetrics verifierMetrics;
    // Port 0 lets the system pick a free port, so the test does not collide with other programs.
    // The metrics object is declared before the server and is therefore destroyed after it.
    server::HttpServer verifier(
        server::HttpServer::Settings{"127.0.0.1", 0, 1, 1, {}, {}, 1 << 16, 10},
        [](const server::ApiRequest& request) {
            // The code in the request selects the answer: a player for "good-code", a 500 for
            // "broken" and a 403 for anything else. The checks below match these three.
            const json body = json::parse(request.body);
            if (body["code"] == "good-code") {
                return server::ApiResponse::Json(
                    json{{"playerId", "g-17"}, {"displayName", "Grace"}}.dump());
            }
            if (body["code"] == "broken") {
                return server::ApiResponse::Json("{}", 500);
            }
            return server::ApiResponse::Json("{}", 403);
        },
        verifierMetrics);
    const std::uint16_t port = verifier.Start();
    // The server under test can be configured only now, because the port is not known until the
    // verifier has started. The port is copied into the function.
    Restart([port](server::ServerOptions& options) {
        options.platformVerifier = "http://127.0.0.1:" + std::to_string(port) + "/verify";
    });

    const HttpAnswer first = Client().Json("POST", "/v1/auth/platform", {{"code", "good-code"}});
    ASSERT_EQ(first.status, 200) << first.text;
    EXPECT_EQ(first.body["user"]["providerId"], "playGames");
    EXPECT_EQ(first.body["user"]["displayName"], "Grace");
    // The verifier returns the same playerId again, so the second sign-in must find the existing
    // account and not create another.
    const HttpAnswer second = Client().Json("POST", "/v1/auth/platform", {{"code", "good-code"}});
    EXPECT_EQ(second.body["user"]["userId"], first.body["user"]["userId"]);

    // A verifier that says no gives the player 401. A verifier that fails itself gives 502 below,
    // so a client can tell a rejected code from an outage.
    const HttpAnswer refused = Client().Json("POST", "/v1/auth/platform", {{"code", "forged"}});
    EXPECT_EQ(refused.status, 401);
    EXPECT_EQ(refused.ErrorCode(), 8);
    const HttpAnswer failed = Client().Json("POST", "/v1/auth/platform", {{"code", "broken"}});
    EXPECT_EQ(failed.status, 502);
    EXPECT_EQ(failed.ErrorCode(), 11);
}

}  // namespace

namespace {

// Sends the request to add an email with the given access token and returns the answer unchecked,
// since callers expect success as well as refusals. The default password is long enough to be
// accepted, so only the email decides.
HttpAnswer Link(server_testing::HttpTestClient& client, const std::string& token,
                const std::string& email, const std::string& password = "secret1") {
    return client.Send("POST", "/v1/auth/link",
                       json{{"email", email}, {"password", password}}.dump(), token);
}

}  // namespace

// Follows a guest through adding an email. The user id must stay the same, because the stored
// record is kept under it.
TEST_P(ServerAuth, AGuestAddingAnEmailKeepsTheAccountAndItsRecord) {
    const Player guest = SignInAnonymously();
    // Stored under the guest's id with 12 medals, which are read back after the change.
    Seed("users", guest.userId,
         {{"name", "Ada"}, {"signInMethod", "anonymous"}, {"medalsTotal", 12}});

    const HttpAnswer linked = Link(Client(), guest.accessToken, "Guest@Example.com");
    ASSERT_EQ(linked.status, 200) << linked.text;
    EXPECT_EQ(linked.body["user"]["userId"], guest.userId);
    EXPECT_EQ(linked.body["user"]["providerId"], "emailAndPassword");
    EXPECT_EQ(linked.body["user"]["email"], "Guest@Example.com");
    EXPECT_EQ(linked.body["user"]["isAnonymous"], false);
    EXPECT_FALSE(linked.body.contains("accessToken"));  // the session goes on

    // The token from before the change still works and already shows the new provider, so the
    // client does not have to sign in again.
    const HttpAnswer me = Client().Send("GET", "/v1/auth/me", "", guest.accessToken);
    ASSERT_EQ(me.status, 200) << me.text;
    EXPECT_EQ(me.body["user"]["providerId"], "emailAndPassword");
    const HttpAnswer signIn = Client().Json(
        "POST", "/v1/auth/signin", {{"email", "guest@example.com"}, {"password", "secret1"}});
    ASSERT_EQ(signIn.status, 200) << signIn.text;
    EXPECT_EQ(signIn.body["user"]["userId"], guest.userId);
    EXPECT_EQ(Stored("users", guest.userId)["medalsTotal"], 12);

    // Anonymous with the linked account's token is a new guest, not the linked account.
    const HttpAnswer anonymous = Client().Send("POST", "/v1/auth/anonymous", "", guest.accessToken);
    ASSERT_EQ(anonymous.status, 200);
    // In the first test an anonymous sign-in with a live token kept the account. Here it must not,
    // because the token now belongs to an email account.
    EXPECT_NE(anonymous.body["user"]["userId"], guest.userId);
}

// Runs refused requests against one guest and one email account, then checks that the guest is
// unchanged.
TEST_P(ServerAuth, AddingAnEmailRefusesBadRequestsSafely) {
    ASSERT_EQ(Client()
                  .Json("POST", "/v1/auth/signup",
                        {{"email", "taken@example.com"}, {"password", "secret1"}})
                  .status,
              200);
    // A session that is not a guest's, needed for the last row.
    const std::string emailToken =
        Client()
            .Json("POST", "/v1/auth/signin",
                  {{"email", "taken@example.com"}, {"password", "secret1"}})
            .body["accessToken"];
    const Player guest = SignInAnonymously();
    struct Case {
        const char* name;
        std::string token;
        std::string body;
        long status;
        std::string domain;
        int code;
    };
    const Case cases[] = {
        {"no token", "", R"({"email": "a@example.com", "password": "secret1"})", 401, "server",
         401},
        {"unknown token", std::string(64, 'a'),
         R"({"email": "a@example.com", "password": "secret1"})", 401, "server", 401},
        {"no email", guest.accessToken, R"({"password": "secret1"})", 400, "auth", 2},
        {"malformed email", guest.accessToken, R"({"email": "nobody", "password": "secret1"})", 400,
         "auth", 3},
        {"short password", guest.accessToken, R"({"email": "a@example.com", "password": "ab"})",
         400, "auth", 5},
        {"email not text", guest.accessToken, R"({"email": 7, "password": "secret1"})", 400,
         "server", 400},
        {"not JSON", guest.accessToken, "{email", 400, "server", 400},
        {"NUL in email", guest.accessToken,
         R"({"email": "a\u0000b@example.com", "password": "secret1"})", 400, "auth", 3},
        {"address in use", guest.accessToken,
         R"({"email": "TAKEN@example.com", "password": "secret1"})", 409, "auth", 6},
        {"not a guest", emailToken, R"({"email": "b@example.com", "password": "secret1"})", 409,
         "auth", 12},
    };
    for (const Case& c : cases) {
        const HttpAnswer answer = Client().Send("POST", "/v1/auth/link", c.body, c.token);
        EXPECT_EQ(answer.status, c.status) << c.name << ": " << answer.text;
        EXPECT_EQ(answer.ErrorDomain(), c.domain) << c.name;
        EXPECT_EQ(answer.ErrorCode(), c.code) << c.name;
        const std::string message = answer.body["error"].value("message", "");
        EXPECT_FALSE(message.empty()) << c.name;
        // The message must not repeat the password that was sent.
        EXPECT_EQ(message.find("secret1"), std::string::npos) << c.name;
    }
    // Nothing changed: the guest is still a guest.
    const HttpAnswer me = Client().Send("GET", "/v1/auth/me", "", guest.accessToken);
    EXPECT_EQ(me.body["user"]["providerId"], "anonymous");
    // 405 and not 404: the path exists, but not for GET.
    EXPECT_EQ(Client().Send("GET", "/v1/auth/link", "", guest.accessToken).status, 405);
}

// Adding an address reveals whether it is in use, so refused tries are limited in the same pattern
// as failed sign-ins: two at once, then a wait, then a lockout after five.
TEST_P(ServerAuth, TriesOfAddressesInUseAreSlowedThenLockedOut) {
    // Five accounts provide five different addresses in use, one for each refusal that is counted.
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(Client()
                      .Json("POST", "/v1/auth/signup",
                            {{"email", "pilot" + std::to_string(i) + "@example.com"},
                             {"password", "secret1"}})
                      .status,
                  200);
    }
    const Player guest = SignInAnonymously();
    EXPECT_EQ(Link(Client(), guest.accessToken, "pilot0@example.com").status, 409);
    EXPECT_EQ(Link(Client(), guest.accessToken, "pilot1@example.com").status, 409);
    // From the third try each one waits after the last refusal, a free address too.
    const HttpAnswer slowed = Link(Client(), guest.accessToken, "free@example.com");
    // The address is free and would be accepted, so the wait must be checked before the address.
    EXPECT_EQ(slowed.status, 429) << slowed.text;
    EXPECT_EQ(slowed.headers.at("retry-after"), "1");
    // Three more refusals, each after a pause that outlasts the wait, bring the total to five. The
    // slowed try is not counted.
    for (int i = 2; i < 5; ++i) {
        Advance(60);
        EXPECT_EQ(
            Link(Client(), guest.accessToken, "pilot" + std::to_string(i) + "@example.com").status,
            409);
    }
    Advance(60);
    const HttpAnswer locked = Link(Client(), guest.accessToken, "free@example.com");
    // Stops here on any other answer, because the next line reads retryAfter from the body.
    ASSERT_EQ(locked.status, 429) << locked.text;
    Advance(locked.body["error"]["retryAfter"].get<int>());
    // The same request now succeeds, so the lockout ends by itself. The guest's token must still
    // be live: four pauses of 60 seconds plus the reported wait have to stay under its 3600.
    EXPECT_EQ(Link(Client(), guest.accessToken, "free@example.com").status, 200);
}
