/*
 * Drives the sign-in manager through its ways of starting: an account kept from earlier, a fresh
 * sign-in, a refused or cancelled one, and a later sign-out. Each test prepares the store and the
 * scripted service, loads the scene, calls the manager, answers the waiting request where there is
 * one, and then runs frames until the expected event or panel shows up. The outcome is read from
 * the fixture's counters, the panels and the manager's static current user. Answers and store
 * results arrive over later frames, so checks on them have to follow a wait.
 */
#include "game/auth/auth_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/core/player_prefs_manager.h"
#include "sign_in_fixture.h"

namespace {

using testing_support::ScriptedAuthService;
using testing_support::SignInFixture;
using AuthManagerTest = SignInFixture;
using Result = ScriptedAuthService::Result;

// The money differs from test to test, which lets a test tell its own stored record from a newly
// created one.
Quorvell::Data::UserData Record(const std::string& name, const std::string& method, int money) {
    Quorvell::Data::UserData user(name, method, {});
    user.moneyTotal = money;
    user.lives = 5;
    return user;
}

TEST_F(AuthManagerTest, CheckAKeptEmailSignInWithARecordGoesOnWithoutTheLoginPanel) {
    StoreUser("u1", Record("Ada", "emailAndPassword", 40));
    // The account is set before the scene loads, so the manager finds it already signed in, as
    // after a restart of the game.
    auth.SetUser(ScriptedAuthService::User("u1", "emailAndPassword"));
    Load();
    manager->TryToGetUser();
    ASSERT_TRUE(RunUntil([&] { return loaded == 1; }));
    EXPECT_FALSE(loginPanel->ActiveSelf());
    EXPECT_EQ(AuthManager::CurrentUserId, "u1");
    EXPECT_EQ(AuthManager::CurrentUser.name, "Ada");
    EXPECT_EQ(AuthManager::CurrentUser.moneyTotal, 40);
}

// A kept guest is not taken straight in as a kept email account is: the panel opens and nothing
// loads until the guest signs in again.
TEST_F(AuthManagerTest, CheckAKeptGuestIsOfferedTheLoginPanelAndSignsBackIntoTheSameRecord) {
    StoreUser("g1", Record("anonymous", "anonymous", 77));
    auth.SetUser(ScriptedAuthService::User("g1", "anonymous"));
    Load();
    manager->TryToGetUser();
    ASSERT_TRUE(RunUntil([&] { return loginPanel->ActiveSelf(); }));
    // A few more frames give an unwanted load the time to happen before the count is checked.
    RunFrames(5);
    EXPECT_EQ(loaded, 0);
    EXPECT_TRUE(ButtonShown(0));
    EXPECT_FALSE(ButtonShown(1));
    EXPECT_TRUE(ButtonShown(2));

    manager->SignInAnonymously();
    EXPECT_TRUE(loader->ActiveSelf());
    ASSERT_EQ(auth.requests.size(), 1u);
    // The answer carries the same id, g1, under which the record was stored, so the manager should
    // find that record. A newly created one would hold the starting money of 150 instead of 77.
    auth.Complete(Result::Success(ScriptedAuthService::User("g1", "anonymous")));
    ASSERT_TRUE(RunUntil([&] { return loaded == 1; }));
    EXPECT_EQ(AuthManager::CurrentUser.moneyTotal, 77);  // loaded, not created again
}

TEST_F(AuthManagerTest, CheckAKeptSignInWithoutARecordIsSignedOutAndShownTheLoginPanel) {
    auth.SetUser(ScriptedAuthService::User("ghost", "emailAndPassword"));
    Load();
    manager->TryToGetUser();
    ASSERT_TRUE(RunUntil([&] { return loginPanel->ActiveSelf(); }));
    // The service counts the sign-out when it is asked for, but clears its user only when the
    // queued action runs, so the next check also proves that the sign-out was carried through.
    EXPECT_EQ(auth.signOuts, 1);
    EXPECT_FALSE(auth.CurrentUser().has_value());
    EXPECT_EQ(loaded, 0);
}

TEST_F(AuthManagerTest, CheckNobodySignedInOpensTheLoginPanelWithTheListedButtons) {
    struct Case {
        std::vector<int> methods;
        bool shown[3];
    };
    // Each number in the list is a button's index. Numbers without a button are passed over: {0,
    // 7} shows only the first button and {1, -1} only the second.
    for (const Case& c : {Case{{0, 2}, {true, false, true}}, Case{{0, 7}, {true, false, false}},
                          Case{{1, -1}, {false, true, false}}}) {
        // The scene of the previous case has to go first, and the list must be changed before the
        // new scene loads, so that each case is judged on a manager that has seen only its own
        // list. The changed configuration does not reach other tests, because the fixture's SetUp
        // holds the parsed file again.
        world.Scenes().UnloadAll();
        DataManager::GameData.main.signinMethods = c.methods;
        Load();
        manager->TryToGetUser();
        ASSERT_TRUE(RunUntil([&] { return loginPanel->ActiveSelf(); }));
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(ButtonShown(i), c.shown[i]) << "button " << i;
        }
    }
}

TEST_F(AuthManagerTest, CheckAFirstSignInCreatesARecordWithStartingMoneyFullLivesAndFreshSettings) {
    // Values other than zero are stored first, otherwise the zeros expected below would not prove
    // that the sign-in reset them.
    PlayerPrefsManager::SetTrainingsCompleted(4);
    PlayerPrefsManager::SetEditorTutorialVersion(2);
    Load();
    manager->SignInAnonymously();
    auth.Complete(Result::Success(ScriptedAuthService::User("n1", "anonymous")));
    ASSERT_TRUE(RunUntil([&] { return loaded == 1; }));
    const Quorvell::Data::UserData& user = AuthManager::CurrentUser;
    EXPECT_EQ(AuthManager::CurrentUserId, "n1");
    EXPECT_EQ(user.name, "anonymous");
    EXPECT_EQ(user.signInMethod, "anonymous");
    EXPECT_EQ(user.moneyTotal, DataManager::GameData.main.moneyAtStart);
    EXPECT_EQ(user.levelObjectsMax, DataManager::GameData.editor.objectsMax);
    EXPECT_EQ(user.editorLevelsMax, DataManager::GameData.editor.levelsMax);
    // Created with no lives; the check that runs with the load refills them all.
    EXPECT_EQ(user.lives, DataManager::GameData.main.livesMax);
    EXPECT_EQ(PlayerPrefsManager::TrainingsCompleted(), 0);
    EXPECT_EQ(PlayerPrefsManager::EditorTutorialVersion(), 0);
    EXPECT_EQ(PlayerPrefsManager::MusicVolume(), -10.0f);
    EXPECT_EQ(PlayerPrefsManager::Locale(), "en");
    RunFrames(5);
    // Reads the record back from the store, since the checks above only show what is held in
    // memory. The numbers 150 and 5 are the starting money and the full lives of the configuration
    // in use.
    std::optional<Quorvell::Data::UserData> stored = StoredUser("n1");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->moneyTotal, 150);
    EXPECT_EQ(stored->lives, 5);
}

// Builds an error whose causes follow the list from outermost to deepest. The loop runs backwards
// because each error needs its cause to exist already: for outer, middle, deep it makes deep
// without a cause, then middle around it, and the returned error wraps middle. A single message
// gets no cause. The list must not be empty, as its first message is always read.
services::ServiceError Chain(std::vector<std::string> messages) {
    std::shared_ptr<const services::ServiceError> cause;
    for (size_t i = messages.size(); i-- > 1;) {
        cause = std::make_shared<services::ServiceError>("auth", 1, messages[i], cause);
    }
    return services::ServiceError("auth", 1, messages.front(), cause);
}

// One way a sign-in can end without a user, with the log line, the reported message and the loader
// state it should leave.
struct Outcome {
    const char* name;
    const char* method;  // "anonymous", "email", "platform"
    bool cancelled;      // else failed with `messages`
    std::vector<std::string> messages;
    const char* logged;    // the error line
    const char* reported;  // the onFaulted message ("" when cancelled)
    bool loaderHidden;
};

// GoogleTest finds this by its argument type and uses it to print the parameter, so a failure
// shows the case's name instead of raw bytes.
void PrintTo(const Outcome& outcome, std::ostream* out) {
    *out << outcome.name;
}

class SignInOutcomeTest : public SignInFixture, public ::testing::WithParamInterface<Outcome> {};

TEST_P(SignInOutcomeTest, CheckCancelledAndFailedSignInsAreLoggedAndReported) {
    const Outcome& o = GetParam();
    Load();
    loader->SetActive(true);  // the callers show it
    const std::string method = o.method;
    if (method == "anonymous") {
        manager->SignInAnonymously();
    } else if (method == "email") {
        manager->SignInWithEmailAndPassword("ada@example.com", "secret-pw", "Ada");
    } else {
        manager->SignInWithGamesPlatform("code-123");
    }
    ASSERT_EQ(auth.requests.size(), 1u);
    // The chain is built only for failures, so cancelled cases can leave their message list empty.
    auth.Complete(o.cancelled ? Result::Cancelled() : Result::Failure(Chain(o.messages)));
    // Exactly one event may arrive, either a cancellation or a fault; the sum covers both kinds
    // with one wait.
    ASSERT_TRUE(RunUntil([&] { return cancelled + static_cast<int>(faults.size()) == 1; }));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.front(), o.logged);
    if (o.cancelled) {
        EXPECT_EQ(cancelled, 1);
    } else {
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_EQ(faults.front(), o.reported);
    }
    EXPECT_EQ(loader->ActiveSelf(), !o.loaderHidden);
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(AuthManager::CurrentUserId, "");
}

// The log line joins the whole chain with arrows, while the reported message is the deepest one,
// such as "deep". If the deepest message is empty, the outermost is reported instead, so outer,
// middle and an empty text give "outer", not "middle". The platform cases expect the loader to
// stay visible, unlike the other two methods. The names become part of the test names, so they
// must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, SignInOutcomeTest,
    ::testing::Values(
        Outcome{"AnonymousCancelled",
                "anonymous",
                true,
                {},
                "SignInAnonymouslyAsync was canceled.",
                "",
                true},
        Outcome{"EmailFailedWithDeepCause",
                "email",
                false,
                {"outer", "middle", "deep"},
                "SignInWithEmailAndPasswordAsync encountered an error: outer ---> middle ---> deep",
                "deep",
                true},
        Outcome{"EmailFailedWithoutCause",
                "email",
                false,
                {"The password is invalid."},
                "SignInWithEmailAndPasswordAsync encountered an error: The password is invalid.",
                "The password is invalid.",
                true},
        Outcome{"PlatformFailedWithEmptyDeepCause",
                "platform",
                false,
                {"outer", "middle", ""},
                "SignInWithCredentialAsync encountered an error: outer ---> middle ---> ",
                "outer",
                false},
        Outcome{"PlatformCancelled",
                "platform",
                true,
                {},
                "SignInWithCredentialAsync was canceled.",
                "",
                false}),
    [](const ::testing::TestParamInfo<Outcome>& info) { return info.param.name; });

TEST_F(AuthManagerTest, CheckAStoreThatCannotBeReachedFailsTheSignInWithAMessage) {
    // The sign-in itself succeeds here; what fails is the step after it, which needs the store for
    // the user's record. That failure has to come out through the same fault event and hide the
    // loader.
    services::DocumentStore::SetDefaultInstance(nullptr);
    Load();
    manager->SignInAnonymously();
    auth.Complete(Result::Success(ScriptedAuthService::User("n2", "anonymous")));
    ASSERT_TRUE(RunUntil([&] { return !faults.empty(); }));
    EXPECT_FALSE(faults.front().empty());
    EXPECT_FALSE(loader->ActiveSelf());
    EXPECT_EQ(loaded, 0);
}

// No frames are run, because the service notifies its listeners directly inside SetUser. The scene
// is loaded first so that the manager is already listening when the account changes.
TEST_F(AuthManagerTest, CheckASignOutLaterBringsTheLoginPanelBack) {
    Load();
    auth.SetUser(ScriptedAuthService::User("u9", "emailAndPassword"));
    EXPECT_FALSE(loginPanel->ActiveSelf());
    auth.SetUser(std::nullopt);
    EXPECT_TRUE(loginPanel->ActiveSelf());
}

}  // namespace
