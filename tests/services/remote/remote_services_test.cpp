/*
 * Runs a real RemoteBackend against the in-memory game server over loopback. Results arrive
 * through callbacks, so the tests start an operation and let ServicePump wait until the callback
 * has delivered its result. They then compare three views of what happened: the result and current
 * user on the client, the tokens, documents and request counts on the server, and the token file
 * in a temporary folder. A backend built again on the same folder and address plays the next start
 * of the game. The RemoteBackendOptionTest cases at the end need no server, as they check static
 * functions on command line, paths and help text.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "services/auth/auth_error.h"
#include "services/common/storage_error.h"
#include "services/docdb/document_store.h"
#include "services/docdb/service_pump.h"
#include "services/http/loopback_http_server.h"
#include "services/remote/fake_game_server.h"
#include "services/remote/remote_backend.h"
#include "services/remote/remote_error.h"
#include "services/settings/temp_folder.h"

namespace {

using services::AuthErrorCode;
using services::AuthUser;
using services::DocumentSnapshot;
using services::QuerySnapshot;
using services::RemoteBackend;
using services::ServiceResult;
using services::ServiceResultOf;
using testing_support::FakeGameServer;
using testing_support::ServicePump;
using testing_support::TempFolder;

using UserResult = ServiceResultOf<AuthUser>;

// Reads the first line only, without its line break. A file that cannot be opened gives "".
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string text;
    std::getline(in, text);
    return text;
}

// GoogleTest builds a new fixture for each test, so every test starts with an empty folder and a
// server that knows no accounts. Members go in reverse order: the server stops before the folder
// is removed, and backends local to a test body are gone before either.
class RemoteServicesTest : public ::testing::Test {
protected:
    // Returns a backend that has finished starting. Uses EXPECT because the fatal ASSERT macros
    // work only in functions that return void. A test in which the start should fail has to build
    // RemoteBackend itself.
    std::unique_ptr<RemoteBackend> Backend(const std::string& url) {
        auto backend = std::make_unique<RemoteBackend>(url, folder.Path());
        EXPECT_TRUE(Ready(*backend).IsSucceeded());
        return backend;
    }
    std::unique_ptr<RemoteBackend> Backend() { return Backend(server.BaseUrl()); }

    static ServiceResult Ready(RemoteBackend& backend) {
        return ServicePump::Wait<ServiceResult>([&](auto done) { backend.Auth().WhenReady(done); });
    }
    // Waits for the anonymous sign-in and returns its result, failed or not, so that tests can
    // check refusals through it too.
    static UserResult Anonymous(RemoteBackend& backend) {
        return ServicePump::Wait<UserResult>(
            [&](auto done) { backend.Auth().SignInAnonymously(done); });
    }
    // The name depends on the server's address, so this is the file of backends made for `server`,
    // not of one made for another URL.
    std::filesystem::path TokenFile() const {
        return RemoteBackend::TokenFileFor(folder.Path(), server.BaseUrl());
    }

    TempFolder folder;
    FakeGameServer server;
};

// Follows one sign-in from the call to the file on disk. It starts the operation by hand instead
// of through Anonymous, because it has to look at the moment between the call and the result.
TEST_F(RemoteServicesTest, CheckAnonymousSignInArrivesLaterAndKeepsOnlyTheRefreshToken) {
    auto backend = Backend();
    int changes = 0;
    backend->Auth().OnStateChanged().AddListener([&] { ++changes; });

    std::optional<UserResult> result;
    backend->Auth().SignInAnonymously([&](const UserResult& r) { result = r; });
    EXPECT_FALSE(result.has_value()) << "a result must never arrive inside the call";
    // ASSERT, since the lines below read the optional and would have nothing to read without a
    // result.
    ASSERT_TRUE(ServicePump::Until([&] { return result.has_value(); }));
    ASSERT_TRUE(result->IsSucceeded()) << result->Error().FullText();
    EXPECT_TRUE(result->Value().isAnonymous);
    EXPECT_EQ(result->Value().providerId, AuthUser::PROVIDER_ANONYMOUS);
    ASSERT_TRUE(backend->Auth().CurrentUser().has_value());
    EXPECT_EQ(backend->Auth().CurrentUser()->userId, result->Value().userId);
    // Signing in reports one change, not one for each step on the way.
    EXPECT_EQ(changes, 1);

    // The kept token is the live refresh token, readable and writable by the player only.
    const std::string kept = ReadFile(TokenFile());
    // Asks the server instead of comparing text: IsLiveRefreshToken looks among refresh tokens
    // only, so an access token in the file would fail here.
    EXPECT_TRUE(server.IsLiveRefreshToken(kept));
    struct stat info {};
    ASSERT_EQ(::stat(TokenFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // Choosing anonymous again keeps the same account without asking the server.
    const UserResult again = Anonymous(*backend);
    ASSERT_TRUE(again.IsSucceeded());
    EXPECT_EQ(again.Value().userId, result->Value().userId);
    // Still one after the second sign-in, which shows that the answer came from the client's own
    // state.
    EXPECT_EQ(server.Requests("/v1/auth/anonymous"), 1);
}

// Creates an account, then provokes two refusals on the same address. The fake server answers the
// first with 409 and code 6 and the second with 401 and code 7, both in the "auth" domain, and the
// client has to turn them into its own error codes.
TEST_F(RemoteServicesTest, CheckEmailRefusalsCarryTheServersCodeAndMessage) {
    auto backend = Backend();
    const UserResult created = ServicePump::Wait<UserResult>([&](auto done) {
        backend->Auth().CreateUserWithEmailAndPassword("ada@example.com", "secret1", done);
    });
    ASSERT_TRUE(created.IsSucceeded()) << created.Error().FullText();
    EXPECT_EQ(created.Value().email, "ada@example.com");
    EXPECT_FALSE(created.Value().isAnonymous);

    struct Case {
        const char* what;
        // Chooses between creating an account and signing in to one.
        bool create;
        const char* password;
        AuthErrorCode code;
    };
    const Case cases[] = {
        {"address in use", true, "secret1", AuthErrorCode::EmailAlreadyInUse},
        {"wrong password", false, "wrong!!", AuthErrorCode::InvalidCredential},
    };
    for (const Case& c : cases) {
        const UserResult refused = ServicePump::Wait<UserResult>([&](auto done) {
            if (c.create) {
                backend->Auth().CreateUserWithEmailAndPassword("ada@example.com", c.password, done);
            } else {
                backend->Auth().SignInWithEmailAndPassword("ada@example.com", c.password, done);
            }
        });
        // Fatal, because the error is read next; the label says which case broke.
        ASSERT_TRUE(refused.IsFailed()) << c.what;
        EXPECT_EQ(services::AuthError::CodeOf(refused.Error()), c.code) << c.what;
        // The text is compared with the client's own message for that code.
        EXPECT_EQ(refused.Error().Message(), services::AuthError::MessageOf(c.code)) << c.what;
    }
    // The account signed in is still the one created.
    EXPECT_EQ(backend->Auth().CurrentUser()->userId, created.Value().userId);

    const UserResult signedIn = ServicePump::Wait<UserResult>([&](auto done) {
        backend->Auth().SignInWithEmailAndPassword("ada@example.com", "secret1", done);
    });
    // The right password after a refused one still leads to the same account, so a refusal leaves
    // nothing behind on either side.
    ASSERT_TRUE(signedIn.IsSucceeded());
    EXPECT_EQ(signedIn.Value().userId, created.Value().userId);
}

// Uses three backends in turn on one folder: the first signs in, the second finds the sign-in
// again and ends it, and the third must start without a user.
TEST_F(RemoteServicesTest, CheckTheKeptSignInIsRenewedByANewGameUntilSignOut) {
    std::string userId;
    {
        // The block ends this backend before the next one starts, as closing the game would, so
        // the file is all that links the two.
        auto first = Backend();
        userId = Anonymous(*first).Value().userId;
        const ServiceResult named = ServicePump::Wait<ServiceResult>(
            [&](auto done) { first->Auth().UpdateProfile("Ada", done); });
        ASSERT_TRUE(named.IsSucceeded()) << named.Error().FullText();
        EXPECT_EQ(first->Auth().CurrentUser()->displayName, "Ada");
    }
    // Read before the second backend starts, because starting replaces the token in the file.
    const std::string oldToken = ReadFile(TokenFile());

    auto second = Backend();
    ASSERT_TRUE(second->Auth().CurrentUser().has_value());
    EXPECT_EQ(second->Auth().CurrentUser()->userId, userId);
    // The name was never written to the token file by this test; the server keeps it with the
    // account and sends the user along with the renewed tokens.
    EXPECT_EQ(second->Auth().CurrentUser()->displayName, "Ada");
    // A refresh token works once: the file now holds its successor.
    EXPECT_FALSE(server.IsLiveRefreshToken(oldToken));
    EXPECT_TRUE(server.IsLiveRefreshToken(ReadFile(TokenFile())));

    const ServiceResult out =
        ServicePump::Wait<ServiceResult>([&](auto done) { second->Auth().SignOut(done); });
    EXPECT_TRUE(out.IsSucceeded());
    EXPECT_FALSE(second->Auth().CurrentUser().has_value());
    EXPECT_FALSE(std::filesystem::exists(TokenFile()));
    // Signing out also tells the server, once, and does not stop at deleting the local file.
    EXPECT_EQ(server.Requests("/v1/auth/signout"), 1);

    // Without a token file the start still counts as successful; there is just no current user.
    auto third = Backend();
    EXPECT_FALSE(third->Auth().CurrentUser().has_value());
}

// Takes one document through set, increment, update, read, query and delete. The steps build on
// each other, so the expected numbers depend on their order.
TEST_F(RemoteServicesTest, CheckADocumentMakesTheRoundTripWithEveryOperation) {
    auto backend = Backend();
    ASSERT_TRUE(Anonymous(*backend).IsSucceeded());
    services::DocumentStore& store = backend->Documents();
    // An id with a slash and a space stays one document.
    const auto level = store.Collection("levels").Document("7/b c");

    // Names the result type once for the operations that report success or failure and carry no
    // value.
    const auto wait = [](auto start) { return ServicePump::Wait<ServiceResult>(start); };
    ASSERT_TRUE(wait([&](auto done) {
                    level.Set(nlohmann::json{{"title", "Rings"}, {"winnings", 2}}, done);
                }).IsSucceeded());
    // Looks the document up under its plain id. An unencoded slash would have split it into the id
    // "7" and a further part, and nothing would be found here.
    EXPECT_EQ(server.Stored("levels", "7/b c").value()["title"], "Rings");
    ASSERT_TRUE(wait([&](auto done) { level.Increment("winnings", 1, done); }).IsSucceeded());
    // The field "fails" is not there yet; an update may add fields to a document that exists.
    ASSERT_TRUE(wait([&](auto done) { level.Update("fails", 4, done); }).IsSucceeded());

    const auto read =
        ServicePump::Wait<ServiceResultOf<DocumentSnapshot>>([&](auto done) { level.Get(done); });
    ASSERT_TRUE(read.IsSucceeded()) << read.Error().FullText();
    EXPECT_TRUE(read.Value().Exists());
    EXPECT_EQ(read.Value().Id(), "7/b c");
    EXPECT_EQ(read.Value().Reference(), level);
    // Winnings of 2 plus 1 make 3. The extra parentheses keep the commas inside the braces from
    // splitting the macro's arguments.
    EXPECT_EQ(read.Value().Data(),
              (nlohmann::json{{"title", "Rings"}, {"winnings", 3}, {"fails", 4}}));

    ASSERT_TRUE(wait([&](auto done) {
                    store.Collection("levels").Document("8").Set(
                        nlohmann::json{{"title", "Dust"}, {"winnings", 9}}, done);
                }).IsSucceeded());
    // By winnings the order is "8" with 9, then "7/b c" with 3. By id it would be the other way
    // round, so the check fails if the ordering gets lost. The limit of 5 is above the two matches
    // and cuts nothing.
    const auto found = ServicePump::Wait<ServiceResultOf<QuerySnapshot>>([&](auto done) {
        store.Collection("levels").OrderByDescending("winnings").Limit(5).Get(done);
    });
    ASSERT_TRUE(found.IsSucceeded()) << found.Error().FullText();
    ASSERT_EQ(found.Value().Count(), 2u);
    EXPECT_EQ(found.Value().Documents()[0].Id(), "8");
    EXPECT_EQ(found.Value().Documents()[1].Reference(), level);
    const auto counted = ServicePump::Wait<ServiceResultOf<std::int64_t>>(
        [&](auto done) { store.Collection("levels").WhereEqualTo("title", "Dust").Count(done); });
    ASSERT_TRUE(counted.IsSucceeded());
    // Only "8" has the title "Dust"; a lost filter would give 2.
    EXPECT_EQ(counted.Value(), 1);

    ASSERT_TRUE(wait([&](auto done) { level.Delete(done); }).IsSucceeded());
    const auto gone =
        ServicePump::Wait<ServiceResultOf<DocumentSnapshot>>([&](auto done) { level.Get(done); });
    // Reading a deleted document succeeds and says that it does not exist; it is not a failure.
    ASSERT_TRUE(gone.IsSucceeded());
    EXPECT_FALSE(gone.Value().Exists());
    EXPECT_TRUE(gone.Value().Data().empty());

    // As in the embedded store: an update needs the document.
    const ServiceResult missing = wait([&](auto done) { level.Update("fails", 1, done); });
    ASSERT_TRUE(missing.IsFailed());
    EXPECT_EQ(services::StorageError::CodeOf(missing.Error()),
              services::StorageErrorCode::NotFound);
    // The message has to name the document, here with its decoded id.
    EXPECT_NE(missing.Error().Message().find("7/b c"), std::string::npos);
}

// Sets up three kinds of bad answer and checks how each is reported: an error object from the
// server, a page from something in between, and a success whose body cannot be read. The last two
// requests are invalid arguments that must fail as such.
TEST_F(RemoteServicesTest, CheckFailedAnswersBecomeFailuresThatSayWhatWentWrong) {
    auto backend = Backend();
    ASSERT_TRUE(Anonymous(*backend).IsSucceeded());
    const auto users = backend->Documents().Collection("users");

    FakeGameServer::Answer forbidden;
    forbidden.status = 403;
    forbidden.body =
        R"({"error":{"domain":"server","code":403,"message":"Only your own record."}})";
    // Overrides go by method and path, so writing and reading the same document can fail in
    // different ways below.
    server.Override("PUT", "/v1/documents/users/someone", forbidden);
    FakeGameServer::Answer proxy;
    proxy.status = 502;
    proxy.body = "<html>Bad Gateway</html>";
    proxy.contentType = "text/html";
    server.Override("GET", "/v1/documents/users/someone", proxy);
    FakeGameServer::Answer notJson;
    // Status and content type keep their defaults, 200 and JSON, so only the body tells that this
    // answer is no good.
    notJson.body = "hello";
    server.Override("POST", "/v1/count", notJson);

    const ServiceResult refused = ServicePump::Wait<ServiceResult>([&](auto done) {
        users.Document("someone").Set(nlohmann::json{{"role", 1}}, done);
    });
    ASSERT_TRUE(refused.IsFailed());
    // The body holds a proper error object, so its domain, code and message reach the caller
    // unchanged.
    EXPECT_EQ(refused.Error().Domain(), services::RemoteError::SERVER);
    EXPECT_EQ(refused.Error().Code(), 403);
    EXPECT_EQ(refused.Error().Message(), "Only your own record.");

    const auto gateway = ServicePump::Wait<ServiceResultOf<DocumentSnapshot>>(
        [&](auto done) { users.Document("someone").Get(done); });
    ASSERT_TRUE(gateway.IsFailed());
    // An HTML page has no error object to take over, so the HTTP status serves as the code, under
    // a domain of its own.
    EXPECT_EQ(gateway.Error().Domain(), services::RemoteError::HTTP);
    EXPECT_EQ(gateway.Error().Code(), 502);
    EXPECT_NE(gateway.Error().Message().find("502"), std::string::npos);

    const auto garbled =
        ServicePump::Wait<ServiceResultOf<std::int64_t>>([&](auto done) { users.Count(done); });
    ASSERT_TRUE(garbled.IsFailed());
    EXPECT_EQ(garbled.Error().Domain(), services::RemoteError::HTTP);
    // A status of 200 is not enough for success when the body does not parse.
    EXPECT_NE(garbled.Error().Message().find("not JSON"), std::string::npos);

    // A request that cannot be addressed is refused as the embedded store refuses it.
    const ServiceResult unnamed = ServicePump::Wait<ServiceResult>(
        [&](auto done) { users.Document("").Set(nlohmann::json::object(), done); });
    // An empty id would leave the address without its last part.
    EXPECT_EQ(services::StorageError::CodeOf(unnamed.Error()),
              services::StorageErrorCode::InvalidArgument);
    const ServiceResult notObject = ServicePump::Wait<ServiceResult>(
        [&](auto done) { users.Document("x").Set(nlohmann::json::array(), done); });
    // A document is an object with fields, so an array is refused.
    EXPECT_EQ(services::StorageError::CodeOf(notObject.Error()),
              services::StorageErrorCode::InvalidArgument);
}

// Nobody listens on the address, so each request fails at connecting. Both failures must name that
// address, to tell the reader which server was tried.
TEST_F(RemoteServicesTest, CheckARefusedConnectionFailsWithTheServersAddress) {
    const std::string nowhere =
        "http://127.0.0.1:" + std::to_string(testing_support::LoopbackHttpServer::UnusedPort());
    // Starting succeeds even here: the folder holds no token, so there is no sign-in to renew.
    auto backend = Backend(nowhere);

    const UserResult signIn = Anonymous(*backend);
    ASSERT_TRUE(signIn.IsFailed());
    EXPECT_EQ(services::AuthError::CodeOf(signIn.Error()), AuthErrorCode::NetworkRequestFailed);
    // Fatal, as the cause is dereferenced next. Sign-in wraps the network failure in an error of
    // its own, while the document read below reports the network error directly.
    ASSERT_NE(signIn.Error().InnerCause(), nullptr);
    EXPECT_EQ(signIn.Error().InnerCause()->Domain(), services::RemoteError::NETWORK);
    EXPECT_NE(signIn.Error().FullText().find(nowhere), std::string::npos);
    EXPECT_FALSE(backend->Auth().CurrentUser().has_value());

    const auto read = ServicePump::Wait<ServiceResultOf<DocumentSnapshot>>(
        [&](auto done) { backend->Documents().Collection("levels").Document("1").Get(done); });
    ASSERT_TRUE(read.IsFailed());
    EXPECT_EQ(read.Error().Domain(), services::RemoteError::NETWORK);
    EXPECT_NE(read.Error().Message().find(nowhere), std::string::npos);
}

// The server waits 5 s and the client gives up after 200 ms, so the timeout ends the request. The
// test does not take the full delay, because the responder breaks off its wait when the server is
// destroyed.
TEST_F(RemoteServicesTest, CheckAServerThatDoesNotAnswerInTimeFailsTheRequest) {
    services::JsonTransport::Options limits;
    limits.totalTimeout = std::chrono::milliseconds(200);
    // Built directly because the fixture's helper takes no limits.
    RemoteBackend backend(server.BaseUrl(), folder.Path(), {}, limits);
    FakeGameServer::Answer slow;
    slow.delay = std::chrono::seconds(5);
    server.Override("POST", "/v1/auth/anonymous", slow);

    const UserResult signIn = Anonymous(backend);
    ASSERT_TRUE(signIn.IsFailed());
    EXPECT_EQ(services::AuthError::CodeOf(signIn.Error()), AuthErrorCode::NetworkRequestFailed);
    // The sign-in error is general; the inner cause is what says that time ran out.
    EXPECT_NE(signIn.Error().InnerCause()->Message().find("Timeout"), std::string::npos)
        << signIn.Error().FullText();
}

// Drops the access tokens on the server while the refresh token stays live. The caller must see a
// plain success, with the renewal hidden behind it.
TEST_F(RemoteServicesTest, CheckAnExpiredAccessTokenIsRenewedOnceAndTheRequestRepeated) {
    auto backend = Backend();
    ASSERT_TRUE(Anonymous(*backend).IsSucceeded());
    // Kept to show later that the renewal replaced the token on disk.
    const std::string before = ReadFile(TokenFile());
    server.ExpireAccessTokens();

    const auto level = backend->Documents().Collection("levels").Document("3");
    const ServiceResult written = ServicePump::Wait<ServiceResult>([&](auto done) {
        level.Set(nlohmann::json{{"winnings", 0}}, done);
    });
    ASSERT_TRUE(written.IsSucceeded()) << written.Error().FullText();
    EXPECT_EQ(server.Requests("/v1/auth/refresh"), 1);
    // Two requests for one write: the first is refused with 401, the second is sent after the
    // renewal with the new access token.
    EXPECT_EQ(server.Requests("/v1/documents/levels/3"), 2);
    const std::string after = ReadFile(TokenFile());
    // The server erased the old token when it was used, so leaving it in the file would lose the
    // sign-in at the next start.
    EXPECT_NE(after, before);
    EXPECT_TRUE(server.IsLiveRefreshToken(after));

    // Further requests use the new access token without renewing again.
    ASSERT_TRUE(ServicePump::Wait<ServiceResult>([&](auto done) {
                    level.Increment("winnings", 1, done);
                }).IsSucceeded());
    // Still the single renewal from before.
    EXPECT_EQ(server.Requests("/v1/auth/refresh"), 1);
}

// The counterpart of the expired access token: here the renewal is refused too, so the sign-in is
// over and the client has to forget it.
TEST_F(RemoteServicesTest, CheckASessionTheServerEndedSignsThePlayerOut) {
    auto backend = Backend();
    ASSERT_TRUE(Anonymous(*backend).IsSucceeded());
    bool signedOut = false;
    // Records what the current user is at the moment of the change, so a notice sent before the
    // user is cleared would leave the flag false.
    backend->Auth().OnStateChanged().AddListener(
        [&] { signedOut = !backend->Auth().CurrentUser().has_value(); });
    server.ForgetSessions();

    const auto read = ServicePump::Wait<ServiceResultOf<DocumentSnapshot>>(
        [&](auto done) { backend->Documents().Collection("levels").Document("1").Get(done); });
    ASSERT_TRUE(read.IsFailed());
    EXPECT_EQ(read.Error().Domain(), services::RemoteError::SERVER);
    // The read fails with the server's 401 and is not left waiting for a sign-in.
    EXPECT_EQ(read.Error().Code(), 401);
    // One attempt only; a refused renewal must not be tried again in a loop.
    EXPECT_EQ(server.Requests("/v1/auth/refresh"), 1);
    // Waits for the listener separately, so the test does not depend on whether the notice comes
    // before or after the read's result.
    ASSERT_TRUE(ServicePump::Until([&] { return signedOut; }));
    EXPECT_FALSE(std::filesystem::exists(TokenFile()));

    const ServiceResult profile = ServicePump::Wait<ServiceResult>(
        [&](auto done) { backend->Auth().UpdateProfile("Ada", done); });
    // With no user left, a profile change is refused for that reason.
    EXPECT_EQ(services::AuthError::CodeOf(profile.Error()), AuthErrorCode::NoSignedInUser);
}

// Tells a server in trouble from a session that has ended: a 503 on renewal must leave the token
// file as it is, where a 401 removes it.
TEST_F(RemoteServicesTest, CheckAnUnreachableServerAtStartKeepsTheSignInForLater) {
    {
        auto first = Backend();
        ASSERT_TRUE(Anonymous(*first).IsSucceeded());
    }
    const std::string kept = ReadFile(TokenFile());
    FakeGameServer::Answer down;
    down.status = 503;
    down.body = R"({"error":{"domain":"storage","code":3,"message":"The store is busy."}})";
    // The override answers before the server looks at the token, so the kept refresh token is not
    // used up and could still be renewed later.
    server.Override("POST", "/v1/auth/refresh", down);

    // Built directly, since Backend() expects the start to succeed.
    RemoteBackend backend(server.BaseUrl(), folder.Path());
    const ServiceResult ready = Ready(backend);
    ASSERT_TRUE(ready.IsFailed());
    EXPECT_EQ(services::AuthError::CodeOf(ready.Error()), AuthErrorCode::NetworkRequestFailed);
    // The server's own explanation has to survive inside the sign-in error.
    EXPECT_NE(ready.Error().FullText().find("The store is busy."), std::string::npos);
    EXPECT_FALSE(backend.Auth().CurrentUser().has_value());
    // The same token as before, so a later start can try again.
    EXPECT_EQ(ReadFile(TokenFile()), kept);
}

// Destroys the backend right after a request was started. The callback may refer to things that
// are gone by then, so it has to be dropped, not called late.
TEST_F(RemoteServicesTest, CheckCompletionsOfADestroyedBackendNeverRun) {
    // Lives outside the block, so that a callback that did come late would set a variable that
    // still exists.
    bool ran = false;
    {
        RemoteBackend backend(server.BaseUrl(), folder.Path());
        backend.Auth().SignInAnonymously([&](const UserResult&) { ran = true; });
    }
    // The condition never holds, so this goes on for the whole 100 ms and gives a late callback
    // time to show up.
    ServicePump::Until([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_FALSE(ran);
    // The request asked for still reached the server.
    EXPECT_EQ(server.Requests("/v1/auth/anonymous"), 1);
}

// Runs a table of command lines through TakeOption, which returns the address, removes the option
// and its value from the arguments, or returns nothing and fills `error`.
TEST(RemoteBackendOptionTest, CheckTheOptionIsTakenOutOfTheArgumentsAndChecked) {
    struct Case {
        std::vector<std::string> args;
        std::optional<std::string> url;  // nothing: refused
        // What must be left of the arguments; compared only when the option is accepted.
        std::vector<std::string> rest;
    };
    // Without the option the result is an empty address, not a refusal. The accepted cases cover
    // both spellings, a slash at the end that is dropped and a path that is kept. The refused ones
    // are a missing value, a wrong or missing scheme, an empty host, a port above 65535, a user
    // name and password, and a query.
    const Case cases[] = {
        {{"--headless"}, "", {"--headless"}},
        {{"--backend", "http://127.0.0.1:8480/", "--frames", "5"},
         "http://127.0.0.1:8480",
         {"--frames", "5"}},
        {{"--backend=https://games.example.com/quorvell"},
         "https://games.example.com/quorvell",
         {}},
        {{"--backend"}, std::nullopt, {}},
        {{"--backend", "ftp://127.0.0.1"}, std::nullopt, {}},
        {{"--backend", "127.0.0.1:8480"}, std::nullopt, {}},
        {{"--backend", "http://:8480"}, std::nullopt, {}},
        {{"--backend", "http://127.0.0.1:99999"}, std::nullopt, {}},
        {{"--backend", "http://ada:pw@127.0.0.1"}, std::nullopt, {}},
        {{"--backend", "http://127.0.0.1/?x=1"}, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        // A copy, because TakeOption changes the list it is given.
        std::vector<std::string> args = c.args;
        std::string error;
        const auto url = RemoteBackend::TakeOption(args, error);
        // Labels failures with the address where there is one, otherwise with the lone argument.
        const std::string shown = c.args.size() > 1 ? c.args[1] : c.args[0];
        ASSERT_EQ(url.has_value(), c.url.has_value()) << shown << ": " << error;
        if (url) {
            EXPECT_EQ(*url, *c.url) << shown;
            EXPECT_EQ(args, c.rest) << shown;
        } else {
            // The message must name the option, so that the player knows which argument to
            // correct.
            EXPECT_NE(error.find("--backend"), std::string::npos) << error;
        }
    }
}

// Sign-ins on different servers must not overwrite each other, so two addresses that differ only
// in the port need two files.
TEST(RemoteBackendOptionTest, CheckEachServerHasItsOwnTokenFileAndConfiguration) {
    const std::filesystem::path folder = "/data";
    const auto a = RemoteBackend::TokenFileFor(folder, "http://127.0.0.1:8480");
    const auto b = RemoteBackend::TokenFileFor(folder, "http://127.0.0.1:8481");
    EXPECT_NE(a, b);
    EXPECT_EQ(a.parent_path(), folder);
    // Slashes and dots in an address must not become path steps; the file stays directly in the
    // folder.
    EXPECT_EQ(RemoteBackend::TokenFileFor(folder, "https://x.example/../../etc").parent_path(),
              folder);
    EXPECT_EQ(RemoteBackend::ConfigBase("http://127.0.0.1:8480"), "http://127.0.0.1:8480/config");
}

// Checks where WithHelp puts the new entry by comparing positions in the text: after the existing
// options and before whatever follows their section.
TEST(RemoteBackendOptionTest, CheckTheHelpListsTheOptionAmongTheOthers) {
    const std::string help =
        "Usage: quorvell [OPTIONS]\n\nOptions:\n  --headless  no window\n\n"
        "Example: quorvell --headless\n";
    const std::string shown = RemoteBackend::WithHelp(help);
    const size_t option = shown.find("--backend URL");
    // Fatal, because a missing entry gives npos, the largest position, and the next comparison
    // would pass by mistake.
    ASSERT_NE(option, std::string::npos);
    EXPECT_LT(shown.find("--headless  no window"), option);
    EXPECT_LT(option, shown.find("Example:"));
    // A help text without an options section still gets the entry.
    EXPECT_NE(RemoteBackend::WithHelp("Usage: x\n").find("--backend URL"), std::string::npos);
    // A section of its own: the option joins it, not the one whose heading ends alike.
    const std::string game = RemoteBackend::WithHelp(
        "Game options:\n  --config-url BASE  config\n\nThe data folder.\n", "Game options:");
    // The two comparisons also show that the entry is there: if it were missing, its position
    // would be npos and the second would fail.
    EXPECT_LT(game.find("--config-url"), game.find("--backend URL"));
    EXPECT_LT(game.find("--backend URL"), game.find("The data folder."));
}

}  // namespace
