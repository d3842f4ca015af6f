/*
 * Checks the embedded sign-in service against real files in a temp folder: accounts, the kept
 * sign-in, error codes and what ends up on disk or in the log. Results come through callbacks, so
 * the fixture's helpers start a call and pump until it has answered, which lets the tests read as
 * a plain sequence. Ending one service and starting another on the same folder stands for a
 * restart of the program. The fixture also records log lines and counts sign-in changes across all
 * services a test starts.
 */
#include "services/auth/embedded_auth_service.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/debug.h"
#include "services/analytics/embedded_analytics_service.h"
#include "services/common/storage_error.h"
#include "services/docdb/service_pump.h"
#include "services/settings/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using services::AuthCredential;
using services::AuthError;
using services::AuthErrorCode;
using services::AuthUser;
using services::CompletionOf;
using services::EmbeddedAuthService;
using services::PlatformCodeVerifier;
using services::ServiceResult;
using services::ServiceResultOf;
using testing_support::ServicePump;
using testing_support::TempFolder;

using UserResult = ServiceResultOf<AuthUser>;

// A file that cannot be opened gives an empty string, so callers that need content have to check
// the size.
std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A games platform that knows one code.
class FakePlatform : public PlatformCodeVerifier {
public:
    // Returning nothing stands for a code the platform refuses. The good code can be used
    // repeatedly and yields the same identity each time.
    std::optional<Identity> Verify(const std::string& serverAuthCode) override {
        if (serverAuthCode == "good-code") {
            return Identity{"player-1", "Ada"};
        }
        return std::nullopt;
    }
};

// Holds what outlives a single service: the folder, the captured log and the change counter.
// Services must end before the fixture does, as their state listeners write to it.
class EmbeddedAuthServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Echo is turned off so that expected warnings do not clutter the test output; the lines
        // still reach the listener.
        engine::Debug::SetEcho(false);
        listener = engine::Debug::OnMessage().AddListener(
            [this](engine::LogLevel, const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        // The listener holds this fixture, and the debug log is shared by the whole process, so it
        // has to go before the fixture is destroyed.
        engine::Debug::OnMessage().RemoveListener(listener);
        engine::Debug::SetEcho(true);
    }

    // A service on the test's folder, ready (its kept sign-in restored).
    std::unique_ptr<EmbeddedAuthService> Start(
        std::unique_ptr<PlatformCodeVerifier> verifier = {}) {
        auto options = EmbeddedAuthService::InDataFolder(folder.Path());
        options.platformVerifier = std::move(verifier);
        auto service = std::make_unique<EmbeddedAuthService>(std::move(options));
        // Added before waiting for readiness, so that restoring a kept sign-in is counted as a
        // state change too.
        service->OnStateChanged().AddListener([this] { ++stateChanges; });
        // Readiness is expected even if the token or the database is damaged; such tests look at
        // the state or at later calls.
        EXPECT_TRUE(Done([&](auto onDone) { service->WhenReady(onDone); }).IsSucceeded());
        return service;
    }
    // Runs a call that answers with a user and blocks until its callback has delivered the result.
    // The start function receives the callback and must pass it on, or the wait has nothing to end
    // it.
    static UserResult SignIn(const std::function<void(CompletionOf<AuthUser>)>& start) {
        return ServicePump::Wait<UserResult>(start);
    }
    // The same for calls that answer only with success or failure.
    static ServiceResult Done(const std::function<void(services::Completion)>& start) {
        return ServicePump::Wait<ServiceResult>(start);
    }
    // Creating an account also signs it in, so tests that need a signed-out service must call
    // SignOut afterwards.
    static UserResult Create(EmbeddedAuthService& auth, const std::string& email,
                             const std::string& password) {
        return SignIn(
            [&](auto onDone) { auth.CreateUserWithEmailAndPassword(email, password, onDone); });
    }
    static UserResult EmailSignIn(EmbeddedAuthService& auth, const std::string& email,
                                  const std::string& password) {
        return SignIn(
            [&](auto onDone) { auth.SignInWithEmailAndPassword(email, password, onDone); });
    }

    TempFolder folder;
    // Depends on folder being declared, and so constructed, first.
    fs::path tokenFile = folder.Path() / "auth_token";
    std::vector<std::string> log;
    engine::ListenerId listener = 0;
    int stateChanges = 0;
};

TEST_F(EmbeddedAuthServiceTest, CheckAnonymousSignInArrivesLaterAndChoosingItAgainKeepsTheAccount) {
    auto auth = Start();
    std::optional<UserResult> first;
    auth->SignInAnonymously([&](const UserResult& result) { first = result; });
    // Neither the callback nor the current user may change during the call itself; both wait for
    // the pump.
    EXPECT_FALSE(auth->CurrentUser().has_value());
    ASSERT_TRUE(ServicePump::Until([&] { return first.has_value(); }));

    ASSERT_TRUE(first->IsSucceeded()) << first->Error().FullText();
    const AuthUser& user = first->Value();
    EXPECT_TRUE(user.isAnonymous);
    EXPECT_EQ(user.providerId, "anonymous");
    EXPECT_EQ(user.userId.size(), 28u);
    EXPECT_EQ(auth->CurrentUser(), user);
    // One change for the sign-in. The second anonymous sign-in below returns the same account and
    // must leave the count at 1.
    EXPECT_EQ(stateChanges, 1);

    const UserResult again = SignIn([&](auto onDone) { auth->SignInAnonymously(onDone); });
    EXPECT_EQ(again.Value().userId, user.userId);
    EXPECT_EQ(stateChanges, 1);
}

TEST_F(EmbeddedAuthServiceTest, CheckAWrongPasswordAndAnUnknownAddressFailAlike) {
    auto auth = Start();
    const UserResult created = Create(*auth, "pilot@example.com", "secret1");
    ASSERT_TRUE(created.IsSucceeded()) << created.Error().FullText();
    EXPECT_EQ(created.Value().providerId, "emailAndPassword");
    EXPECT_EQ(created.Value().email, "pilot@example.com");
    EXPECT_FALSE(created.Value().isAnonymous);
    ASSERT_TRUE(Done([&](auto onDone) { auth->SignOut(onDone); }).IsSucceeded());

    // The address is matched without regard to case, here against the one registered in lower
    // case.
    const UserResult signedIn = EmailSignIn(*auth, "Pilot@Example.com", "secret1");
    ASSERT_TRUE(signedIn.IsSucceeded()) << signedIn.Error().FullText();
    EXPECT_EQ(signedIn.Value().userId, created.Value().userId);

    const UserResult wrongPassword = EmailSignIn(*auth, "pilot@example.com", "secret2");
    const UserResult unknownAddress = EmailSignIn(*auth, "nobody@example.com", "secret1");
    for (const UserResult* refused : {&wrongPassword, &unknownAddress}) {
        ASSERT_TRUE(refused->IsFailed());
        EXPECT_EQ(AuthError::CodeOf(refused->Error()), AuthErrorCode::InvalidCredential);
    }
    // The whole text must match, not just the code, since a difference would tell the caller
    // whether an address is registered.
    EXPECT_EQ(wrongPassword.Error().FullText(), unknownAddress.Error().FullText());
    // A refused sign-in leaves the signed-in account as it was.
    EXPECT_EQ(auth->CurrentUser()->userId, created.Value().userId);
}

TEST_F(EmbeddedAuthServiceTest, CheckAccountCreationRefusesEachBadRequestWithItsOwnMessage) {
    auto auth = Start();
    ASSERT_TRUE(Create(*auth, "taken@example.com", "secret1").IsSucceeded());
    struct Case {
        std::string email;
        std::string password;
        std::optional<AuthErrorCode> expected;  // nothing: accepted
    };
    // Passwords need six characters, counted as characters and not bytes. Each \xc3\xa9 pair is
    // one accented letter in UTF-8, so three of them are 6 bytes but still too weak, while six of
    // them pass. "12345" and "123456" mark the same limit in ASCII. The address in capitals
    // collides with the account created above.
    const std::vector<Case> cases = {
        {"", "secret1", AuthErrorCode::MissingEmail},
        {"pilot", "secret1", AuthErrorCode::InvalidEmail},
        {"pilot@", "secret1", AuthErrorCode::InvalidEmail},
        {"@example.com", "secret1", AuthErrorCode::InvalidEmail},
        {"pi lot@example.com", "secret1", AuthErrorCode::InvalidEmail},
        {"pilot@example", "secret1", AuthErrorCode::InvalidEmail},
        {"pilot@@example.com", "secret1", AuthErrorCode::InvalidEmail},
        {"pilot@example..com", "secret1", AuthErrorCode::InvalidEmail},
        {"pilot@example.com", "", AuthErrorCode::MissingPassword},
        {"pilot@example.com", "12345", AuthErrorCode::WeakPassword},
        {"pilot@example.com", "\xc3\xa9\xc3\xa9\xc3\xa9", AuthErrorCode::WeakPassword},
        {"TAKEN@example.com", "secret1", AuthErrorCode::EmailAlreadyInUse},
        {"six@example.com", "123456", std::nullopt},
        {"accents@example.com", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", std::nullopt},
    };
    // A set, so repeated messages count once: the 12 refused cases fall into 5 kinds, and the size
    // at the end shows that each kind has its own wording and keeps it.
    std::set<std::string> messages;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.email + " / " + c.password);
        const UserResult result = Create(*auth, c.email, c.password);
        if (!c.expected) {
            EXPECT_TRUE(result.IsSucceeded()) << result.Error().FullText();
            continue;
        }
        ASSERT_TRUE(result.IsFailed());
        EXPECT_EQ(AuthError::CodeOf(result.Error()), c.expected);
        messages.insert(result.Error().Message());
    }
    EXPECT_EQ(messages.size(), 5u);  // one message per kind of refusal
}

// Follows one account through three services on the same folder: created in the first, restored
// and signed out in the second, absent in the third.
TEST_F(EmbeddedAuthServiceTest, CheckTheKeptSignInSurvivesANewServiceUntilSignOut) {
    std::string userId;
    {
        auto auth = Start();
        // Nobody is signed in yet, so there is no account whose name could be changed.
        const ServiceResult nobody = Done([&](auto onDone) { auth->UpdateProfile("Ada", onDone); });
        EXPECT_EQ(AuthError::CodeOf(nobody.Error()), AuthErrorCode::NoSignedInUser);

        userId = Create(*auth, "ada@example.com", "secret1").Value().userId;
        ASSERT_TRUE(Done([&](auto onDone) { auth->UpdateProfile("Ada", onDone); }).IsSucceeded());
        EXPECT_EQ(auth->CurrentUser()->displayName, "Ada");
    }
    // The struct keyword is needed because a function of the same name hides the type.
    struct stat info {};
    ASSERT_EQ(::stat(tokenFile.c_str(), &info), 0);
    // The mask drops the file type bits. 0600 leaves the token readable and writable by its owner
    // alone, which matters because holding it is enough to be signed in.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // The first service has already counted its own changes; from here 1 stands for the restore
    // and 2 for the sign-out.
    stateChanges = 0;
    auto restored = Start();
    ASSERT_TRUE(restored->CurrentUser().has_value());
    EXPECT_EQ(restored->CurrentUser()->userId, userId);
    EXPECT_EQ(restored->CurrentUser()->displayName, "Ada");
    EXPECT_EQ(stateChanges, 1);

    ASSERT_TRUE(Done([&](auto onDone) { restored->SignOut(onDone); }).IsSucceeded());
    EXPECT_FALSE(restored->CurrentUser().has_value());
    EXPECT_EQ(stateChanges, 2);
    // Signing out has to delete the file, or the next start would sign the player in again.
    EXPECT_FALSE(fs::exists(tokenFile));
    // The old service ends first, so the new one starts from what is on disk.
    restored.reset();
    EXPECT_FALSE(Start()->CurrentUser().has_value());
}

TEST_F(EmbeddedAuthServiceTest, CheckAnUnreadableDamagedOrUnknownTokenMeansSignedOut) {
    struct Case {
        std::string name;
        std::function<void()> prepare;
        bool warned;
    };
    // Content that is no token, or a directory where the file should be, is worth a warning. A
    // token that merely matches no account is treated as an ordinary signed-out start and logs
    // nothing.
    const std::vector<Case> cases = {
        {"damaged", [&] { std::ofstream(tokenFile) << "not a token\n"; }, true},
        {"unreadable", [&] { fs::create_directory(tokenFile); }, true},
        {"unknown", [&] { std::ofstream(tokenFile) << std::string(64, '0') << "\n"; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all also clears the directory made by the unreadable case and the token written
        // by the previous round's sign-in.
        fs::remove_all(tokenFile);
        c.prepare();
        // Cleared just before the start, so the count covers only what this start logs.
        log.clear();
        auto auth = Start();
        EXPECT_FALSE(auth->CurrentUser().has_value());
        EXPECT_EQ(log.size(), c.warned ? 1u : 0u);
        if (c.warned) {
            // The warning must name the file, so that whoever reads the log can find it.
            EXPECT_NE(log.front().find(tokenFile.string()), std::string::npos);
        }
        // Signing in again replaces what was there.
        if (c.name != "unreadable") {
            // Left out for the unreadable case, where a directory still occupies the path of the
            // token file.
            EXPECT_TRUE(
                SignIn([&](auto onDone) { auth->SignInAnonymously(onDone); }).IsSucceeded());
        }
    }
}

// Without a verifier even a good code is refused, with an error that blames the setup and not the
// code. With one, the code decides.
TEST_F(EmbeddedAuthServiceTest, CheckGamesPlatformSignInNeedsAVerifier) {
    {
        auto unconfigured = Start();
        const UserResult refused = SignIn([&](auto onDone) {
            unconfigured->SignInWithCredential(AuthCredential::GamesPlatform("good-code"), onDone);
        });
        ASSERT_TRUE(refused.IsFailed());
        EXPECT_EQ(AuthError::CodeOf(refused.Error()), AuthErrorCode::ProviderNotConfigured);
        EXPECT_EQ(refused.Error().Message(),
                  "Games-platform sign-in is not configured on this installation.");
    }
    auto auth = Start(std::make_unique<FakePlatform>());
    // Each call presents a code afresh, which lets the test repeat a sign-in and compare the
    // accounts.
    const auto platform = [&](const std::string& code) {
        return SignIn([&](auto onDone) {
            auth->SignInWithCredential(AuthCredential::GamesPlatform(code), onDone);
        });
    };
    const UserResult first = platform("good-code");
    ASSERT_TRUE(first.IsSucceeded()) << first.Error().FullText();
    EXPECT_EQ(first.Value().providerId, "playGames");
    EXPECT_EQ(first.Value().displayName, "Ada");
    // The platform identity is tied to one account, so signing in again finds it and does not
    // create a second.
    EXPECT_EQ(platform("good-code").Value().userId, first.Value().userId);
    EXPECT_EQ(AuthError::CodeOf(platform("stolen-code").Error()),
              AuthErrorCode::InvalidPlatformCode);
}

TEST_F(EmbeddedAuthServiceTest, CheckAStorageFailureIsTheCauseOfTheAuthFailure) {
    // 4096 bytes of 'x' lack the header of a SQLite database, so the file exists but cannot be
    // opened as one. It has to be in place before the service starts.
    std::ofstream(folder.Path() / "quorvell.db", std::ios::binary) << std::string(4096, 'x');
    auto auth = Start();
    // The start succeeds despite the damaged file; the failure is reported to the first call that
    // needs the database.
    const UserResult failed = SignIn([&](auto onDone) { auth->SignInAnonymously(onDone); });
    ASSERT_TRUE(failed.IsFailed());
    EXPECT_EQ(AuthError::CodeOf(failed.Error()), AuthErrorCode::Failure);
    ASSERT_NE(failed.Error().InnerCause(), nullptr);
    EXPECT_EQ(failed.Error().InnerCause()->Domain(), "storage");
    // Asked of the outer error, this finds the storage code through the cause, so callers need not
    // unwrap it themselves.
    EXPECT_EQ(services::StorageError::CodeOf(failed.Error()), services::StorageErrorCode::Corrupt);
    EXPECT_NE(failed.Error().FullText().find("quorvell.db"), std::string::npos);
}

TEST_F(EmbeddedAuthServiceTest, CheckThePasswordAndTheTokenStayOutOfTheFilesAndTheLog) {
    // An unusual text, so that a match in a file or log line can only come from the password
    // itself.
    const std::string password = "Zebra-Quill-7731";
    {
        auto auth = Start();
        services::EmbeddedAnalyticsService analytics(folder.Path() / "analytics.jsonl");
        ASSERT_TRUE(Create(*auth, "quill@example.com", password).IsSucceeded());
        analytics.LogEvent("sign_up", {{"method", "emailAndPassword"}});
        ASSERT_TRUE(Done([&](auto onDone) { auth->SignOut(onDone); }).IsSucceeded());
        // A refused attempt is part of the check, because error paths could log their input. The
        // wrong password contains the right one, so the search below would find it as well.
        EXPECT_TRUE(EmailSignIn(*auth, "quill@example.com", password + "x").IsFailed());
        // Ends signed in, so that the token file exists when it is read below.
        ASSERT_TRUE(EmailSignIn(*auth, "quill@example.com", password).IsSucceeded());
        analytics.LogEvent("login", {{"method", "emailAndPassword"}});
    }
    // The token is the first 64 characters of the file; what follows it is left out of the search
    // text.
    const std::string token = Bytes(tokenFile).substr(0, 64);
    // Needed for the checks below to mean something: an empty token would be found in any file.
    ASSERT_EQ(token.size(), 64u);
    size_t filesRead = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder.Path())) {
        if (!entry.is_regular_file()) {
            continue;
        }
        ++filesRead;
        const std::string bytes = Bytes(entry.path());
        SCOPED_TRACE(entry.path().string());
        EXPECT_EQ(bytes.find(password), std::string::npos);
        // The token's own file is the one place allowed to contain it. The password may not appear
        // even there.
        if (entry.path() != tokenFile) {
            EXPECT_EQ(bytes.find(token), std::string::npos);
        }
    }
    EXPECT_GE(filesRead, 3u);  // the database, the token file, the analytics sink
    // Covers what was logged from SetUp on, the refused sign-in included.
    for (const auto& line : log) {
        EXPECT_EQ(line.find(password), std::string::npos) << line;
        EXPECT_EQ(line.find(token), std::string::npos) << line;
    }
}

}  // namespace

namespace {

// Waits like the fixture's helpers, but as a free function it calls the pump directly.
UserResult Link(EmbeddedAuthService& auth, const std::string& email, const std::string& password) {
    return ServicePump::Wait<UserResult>(
        [&](auto onDone) { auth.LinkWithEmailAndPassword(email, password, onDone); });
}

}  // namespace

// Linking turns the guest account into an email account in place: the user id stays, while the
// provider, the address and the anonymous flag change.
TEST_F(EmbeddedAuthServiceTest, AGuestAddingAnEmailKeepsTheAccountAndSignsInWithIt) {
    auto auth = Start();
    const UserResult guest = SignIn([&](auto onDone) { auth->SignInAnonymously(onDone); });
    ASSERT_TRUE(guest.IsSucceeded());
    const int changesBefore = stateChanges;

    const UserResult linked = Link(*auth, "Guest@Example.com", "secret1");
    ASSERT_TRUE(linked.IsSucceeded()) << linked.Error().FullText();
    EXPECT_EQ(linked.Value().userId, guest.Value().userId);
    EXPECT_EQ(linked.Value().providerId, "emailAndPassword");
    // The address is kept as typed, although later sign-ins match it in any case.
    EXPECT_EQ(linked.Value().email, "Guest@Example.com");
    EXPECT_FALSE(linked.Value().isAnonymous);
    EXPECT_EQ(auth->CurrentUser(), linked.Value());
    EXPECT_EQ(stateChanges, changesBefore);  // the same account: no sign-in change

    // The kept sign-in goes on across a start, and the address signs into the same account.
    auth.reset();
    // The previous service was reset first. Assigning directly would have run two services on one
    // folder for a while, because the new one is built before the old one is released.
    auth = Start();
    ASSERT_TRUE(auth->CurrentUser().has_value());
    EXPECT_EQ(auth->CurrentUser()->providerId, "emailAndPassword");
    ASSERT_TRUE(Done([&](auto onDone) { auth->SignOut(onDone); }).IsSucceeded());
    const UserResult again = EmailSignIn(*auth, "guest@example.com", "secret1");
    ASSERT_TRUE(again.IsSucceeded()) << again.Error().FullText();
    // The same id as the guest's shows that the address leads to the old account and not to a new
    // one.
    EXPECT_EQ(again.Value().userId, guest.Value().userId);

    // Once linked, the account is no guest's any more.
    const UserResult twice = Link(*auth, "other@example.com", "secret1");
    ASSERT_TRUE(twice.IsFailed());
    EXPECT_EQ(AuthError::CodeOf(twice.Error()), AuthErrorCode::AccountNotAnonymous);
}

TEST_F(EmbeddedAuthServiceTest, AddingAnEmailRefusesWhatRegistrationRefusesAndChangesNothing) {
    auto auth = Start();
    // Creating the account signs it in, so it is signed out again to reach the state with no
    // player.
    ASSERT_TRUE(Create(*auth, "taken@example.com", "secret1").IsSucceeded());
    ASSERT_TRUE(Done([&](auto onDone) { auth->SignOut(onDone); }).IsSucceeded());
    // Without a signed-in player.
    EXPECT_EQ(AuthError::CodeOf(Link(*auth, "a@example.com", "secret1").Error()),
              AuthErrorCode::NoSignedInUser);

    const UserResult guest = SignIn([&](auto onDone) { auth->SignInAnonymously(onDone); });
    ASSERT_TRUE(guest.IsSucceeded());
    struct Case {
        const char* email;
        const char* password;
        AuthErrorCode code;
    };
    // The same rules as for registration, one case per kind of refusal. "abc" is below the six
    // characters needed, and the capitals collide with the account created above.
    const Case cases[] = {
        {"", "secret1", AuthErrorCode::MissingEmail},
        {"nobody", "secret1", AuthErrorCode::InvalidEmail},
        {"a@example.com", "", AuthErrorCode::MissingPassword},
        {"a@example.com", "abc", AuthErrorCode::WeakPassword},
        {"TAKEN@example.com", "secret1", AuthErrorCode::EmailAlreadyInUse},
    };
    for (const Case& c : cases) {
        const UserResult refused = Link(*auth, c.email, c.password);
        ASSERT_TRUE(refused.IsFailed()) << c.email;
        EXPECT_EQ(AuthError::CodeOf(refused.Error()), c.code) << c.email;
        // Compares the whole user, so a refused link may not leave behind even a changed address
        // or provider.
        EXPECT_EQ(auth->CurrentUser(), guest.Value()) << c.email;
    }
    // An email account cannot take a second one.
    ASSERT_TRUE(EmailSignIn(*auth, "taken@example.com", "secret1").IsSucceeded());
    // Address and password are both acceptable here, so only the kind of account can be the reason
    // for the refusal.
    EXPECT_EQ(AuthError::CodeOf(Link(*auth, "b@example.com", "secret1").Error()),
              AuthErrorCode::AccountNotAnonymous);
}
