/*
 * Drives the start scene's sign-in paths by tapping and typing at element paths: a guest, a
 * registration by email, a refused login and a platform that is not available. A tap starts the
 * work, and RunUntil then runs the game until the scene or panel that shows the outcome appears.
 * Calling Launch a second time in a test stands for the next start on the same data folder, so
 * accounts and settings from the first one are still there.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/ui/slider.h"
#include "start_scene_fixture.h"

namespace {

constexpr const char* LOGIN = "Start Canvas/Login Panel";
constexpr const char* BUTTONS = "Start Canvas/Login Panel/Sign-in Buttons/";
constexpr const char* EMAIL = "Start Canvas/Email Panel/Panel/";
constexpr const char* FORM = "Start Canvas/Registration Panel/Panel/";
constexpr const char* PROBLEM = "Start Canvas/Sign-in Problem";
constexpr const char* BAR = "Main Canvas/Top Bar/";

using StartSignIn = testing_support::StartSceneFixture;

// Joins a base path and the rest as they stand, adding no slash. BUTTONS, EMAIL, FORM and BAR end
// in one because they are prefixes; LOGIN does not, as it is also used as an element's whole path.
std::string P(const char* base, const char* rest) {
    return std::string(base) + rest;
}

TEST_F(StartSignIn, CanAGuestReachMainWithStartingMoneyAndBeOfferedTheLoginPanelAgain) {
    // The old count goes into the data folder before the game starts, through a store that is
    // detached again before Launch opens the services. The 0 expected after the sign-in then shows
    // that a kept count of 3 was dropped, not that there was none.
    PlayerPrefsManager::SetStore(std::make_shared<services::SettingsStore>(folder.Path()));
    PlayerPrefsManager::SetTrainingsCompleted(3);  // left over from an earlier account
    PlayerPrefsManager::SetStore(nullptr);
    Launch();
    EXPECT_EQ(TextOf("Start Canvas/Status"), "Warming up the engines...");
    ASSERT_TRUE(RunUntil([&] { return Shown(LOGIN); }));
    EXPECT_TRUE(Shown(P(BUTTONS, "Anonymous")));
    EXPECT_FALSE(Shown(P(BUTTONS, "Games Platform")));
    EXPECT_TRUE(Shown(P(BUTTONS, "Email")));

    Tap(P(BUTTONS, "Anonymous"));
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Main"; }));
    const std::string guest = AuthManager::CurrentUserId;
    EXPECT_FALSE(guest.empty());
    EXPECT_EQ(AuthManager::CurrentUser.moneyTotal, 150);
    EXPECT_EQ(AuthManager::CurrentUser.lives, 5);
    EXPECT_EQ(PlayerPrefsManager::TrainingsCompleted(), 0);
    // The condition never holds, so this just runs the game up to the limit of 3 and lets the main
    // screen fill in its values. The result is ignored on purpose.
    RunUntil([] { return false; }, 3);
    EXPECT_EQ(TextOf(P(BAR, "Money/Value")), "150");
    auto* lives = Find(P(BAR, "Lives/Lives Slider"))->GetComponent<engine::Slider>();
    EXPECT_EQ(lives->Value(), 5.0f);
    EXPECT_EQ(lives->MaxValue(), 5.0f);
    EXPECT_EQ(TextOf("Main Canvas/Name Box/Name"), "anonymous");

    Launch();  // the next start: a guest chooses again
    ASSERT_TRUE(RunUntil([&] { return Shown(LOGIN); }));
    EXPECT_EQ(ActiveScene(), "Start");
    Tap(P(BUTTONS, "Anonymous"));
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Main"; }));
    // The second anonymous sign-in must find the account of the first one again; a new id here
    // would mean the guest's progress is lost at each start.
    EXPECT_EQ(AuthManager::CurrentUserId, guest);
}

TEST_F(StartSignIn, CanAPilotRegisterWithEmailAndBeRecognisedAtTheNextStart) {
    // Kept in a variable because the end of the test searches the files and the log for it. It
    // must stay distinctive, so that a match cannot be chance.
    const std::string password = "Orbit-7-secret";
    Launch();
    ASSERT_TRUE(RunUntil([&] { return Shown(LOGIN); }));
    Tap(P(BUTTONS, "Email"));
    ASSERT_TRUE(Shown(P(EMAIL, "Login Button")));
    Tap(P(EMAIL, "Register"));
    ASSERT_TRUE(Shown(P(FORM, "Registration Button")));
    RunUntil([] { return false; }, 2);
    EXPECT_EQ(TextOf(P(FORM, "Hint")), "Enter your email address.");
    Type(P(FORM, "Email"), "ada@example.com");
    Type(P(FORM, "Password"), password);
    // One extra character, "Orbit-7-secretx", is enough for the mismatch hint; typing the field
    // again without it clears the way to the final hint.
    Type(P(FORM, "Verify Password"), password + "x");
    EXPECT_EQ(TextOf(P(FORM, "Hint")), "The passwords do not match.");
    Type(P(FORM, "Verify Password"), password);
    Type(P(FORM, "Name"), "Ada Pilot");
    EXPECT_EQ(TextOf(P(FORM, "Hint")), "All set: press Register.");

    Tap(P(FORM, "Registration Button"));
    Tap(P(FORM, "Registration Button"));  // a second press while it runs changes nothing
    EXPECT_TRUE(Shown("Start Canvas/Loader"));
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Main"; }));
    EXPECT_EQ(AuthManager::CurrentUser.name, "Ada Pilot");
    EXPECT_EQ(AuthManager::CurrentUser.signInMethod, "emailAndPassword");
    EXPECT_EQ(AuthManager::CurrentUser.moneyTotal, 150);
    const std::string pilot = AuthManager::CurrentUserId;

    Launch();  // the next start goes straight to the main screen
    bool loginEverShown = false;
    // The last argument is called while the game runs towards the main screen. It looks for the
    // login panel along the way and the flag stays true once set, so a panel that shows briefly is
    // caught although it is gone by the end.
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Main"; }, 3000,
                         [&] { loginEverShown = loginEverShown || Shown(LOGIN); }));
    EXPECT_FALSE(loginEverShown);
    EXPECT_EQ(AuthManager::CurrentUserId, pilot);
    RunUntil([] { return false; }, 3);
    EXPECT_EQ(TextOf("Main Canvas/Name Box/Name"), "Ada Pilot");
    // The game is stopped before its folder is read, so the search also covers what it writes
    // while closing.
    Stop();

    // The password is nowhere: not in the store, the token, the settings, the events or the log.
    EXPECT_EQ(DataFolderBytes().find(password), std::string::npos);
    // The listener added in SetUp has collected lines since before the first Launch, and Launch
    // does not clear them, so both starts are searched.
    for (const std::string& line : logs) {
        EXPECT_EQ(line.find(password), std::string::npos) << line;
        // One account was made: a second registration would have failed on the address.
        EXPECT_EQ(line.find("Failed to register task"), std::string::npos) << line;
    }
}

TEST_F(StartSignIn, CheckAWrongPasswordIsToldAndLeavesTheLoginOpen) {
    Launch();
    ASSERT_TRUE(RunUntil([&] { return Shown(LOGIN); }));
    Tap(P(BUTTONS, "Email"));
    RunUntil([] { return false; }, 2);  // the panel's widgets start
    // No account is made in this test, so the address is unknown. The expected text leaves open
    // whether the address or the password was wrong.
    Type(P(EMAIL, "Email"), "nobody@example.com");
    Type(P(EMAIL, "Password"), "not-the-password");
    Tap(P(EMAIL, "Login Button"));
    EXPECT_TRUE(Shown("Start Canvas/Loader"));
    ASSERT_TRUE(RunUntil([&] { return Shown(PROBLEM); }));
    EXPECT_EQ(TextOf(PROBLEM), "Wrong email or password.");
    EXPECT_FALSE(Shown("Start Canvas/Loader"));
    EXPECT_TRUE(Shown(P(EMAIL, "Login Button")));
    EXPECT_EQ(ActiveScene(), "Start");
    Tap(P(EMAIL, "Back"));
    EXPECT_FALSE(Shown(P(EMAIL, "Login Button")));
    EXPECT_FALSE(Shown(PROBLEM));
}

TEST_F(StartSignIn, CheckTheGuestNoteStepsAsideWhileTheEmailOrRegistrationPanelIsOpen) {
    const std::string note = P(LOGIN, "/Guest Note");
    Launch();
    ASSERT_TRUE(RunUntil([&] { return Shown(LOGIN); }));
    RunUntil([] { return false; }, 2);
    EXPECT_TRUE(Shown(note)) << "the note belongs to the sign-in choices";
    // One tap of a single walk through the panels, with the note's expected state after it. The
    // steps depend on each other, so their order matters.
    struct Step {
        const char* tap;
        bool noteShown;
    };
    // Email opens the email panel and Register the form. Back from the form returns to the email
    // panel, so the note is still hidden; the second Back reaches the login panel, where it shows
    // again.
    const Step steps[] = {{"Start Canvas/Login Panel/Sign-in Buttons/Email", false},
                          {"Start Canvas/Email Panel/Panel/Register", false},
                          {"Start Canvas/Registration Panel/Panel/Back", false},
                          {"Start Canvas/Email Panel/Panel/Back", true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.tap);
        Tap(step.tap);
        RunUntil([] { return false; }, 2);
        EXPECT_EQ(Shown(note), step.noteShown);
    }
}

TEST_F(StartSignIn, CheckTheGamesPlatformWithoutAVerifierExplainsItself) {
    // A configuration that lists all three buttons.
    std::ifstream in(std::string(QUORVELL_CONTENT_DIR) + "/data.json");
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json data = nlohmann::json::parse(text.str());
    // Nothing but this list changes in the copied data, so the start differs from the bundled one
    // by the buttons offered.
    data["main"]["signinMethods"] = {0, 1, 2};
    std::filesystem::path content = folder.Path() / "content";
    std::filesystem::create_directories(content);
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before Launch reads it. The texts are copied next to it because the game looks for both
    // files under the same configUrl.
    std::ofstream(content / "data.json") << data.dump();
    std::filesystem::copy_file(std::string(QUORVELL_CONTENT_DIR) + "/localization.json",
                               content / "localization.json");
    configUrl = "file://" + content.string();
    Launch();
    ASSERT_TRUE(RunUntil([&] { return Shown(LOGIN); }));
    ASSERT_TRUE(Shown(P(BUTTONS, "Games Platform")));
    Tap(P(BUTTONS, "Games Platform"));
    ASSERT_TRUE(RunUntil([&] { return Shown(PROBLEM); }));
    EXPECT_EQ(TextOf(PROBLEM), "Games platform sign-in is not available here.");
    EXPECT_EQ(ActiveScene(), "Start");
}

}  // namespace
