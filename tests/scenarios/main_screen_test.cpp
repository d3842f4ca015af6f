// The main screen as a player meets it: the bar with lives, the recharge countdown, medals,
// money and name; the entries that the player's progress opens; signing a guest out.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "game/core/clock.h"
#include "game/data/date_time.h"
#include "game/menus/main_screen_entries.h"
#include "main_scene_fixture.h"
#include "services/docdb/document_snapshot.h"

namespace {

using Quorvell::Data::DateTime;
using std::chrono::seconds;

// A plain pointer, so it has to be turned into a std::string before a path can be appended with +.
constexpr const char* BAR = "Main Canvas/Top Bar";

// Adds to the fixture a way to rebuild the screen and readers for the lives shown and the lives
// stored. Tests fill in `user` before Launch, because Launch is what stores that record and builds
// the screen from it.
class MainScreenTest : public testing_support::MainSceneFixture {
protected:
    void TearDown() override {
        // The entries are static and outlive a test, and one set by a test may hold references to
        // that test's locals.
        MainScreenEntries::Shop = nullptr;
        MainScreenEntries::Editor = nullptr;
        MainScreenEntries::OwnLevels = nullptr;
        MainSceneFixture::TearDown();
    }
    // Builds the main screen again, with the entries as they are set now.
    void Reopen() {
        app->GetWorld().Scenes().LoadSceneNow("Main");
        app->RunFrame();
    }
    // The lives stored in the player's record.
    int StoredLives() {
        // -1 stands both for no answer and for a record without lives, so neither passes for a
        // real count.
        int lives = -1;
        bool read = false;
        // Reads the record back from the store and not from CurrentUser, which shows whether a
        // refill was saved and not merely applied in memory.
        store->GetDocument(store->Collection("users").Document(AuthManager::CurrentUserId),
                           [&](const services::ServiceResultOf<services::DocumentSnapshot>& r) {
                               lives = r.Value().Data().value("lives", -1);
                               read = true;
                           });
        EXPECT_TRUE(RunUntil([&] { return read; }));
        return lives;
    }
    std::string Countdown() { return TextOf(std::string(BAR) + "/Lives/Charging Time"); }
    bool Charging() { return Shown(std::string(BAR) + "/Lives/Charging"); }
    engine::Slider* Lives() {
        return ComponentAt<engine::Slider>(std::string(BAR) + "/Lives/Lives Slider");
    }
};

TEST_F(MainScreenTest, CheckTheBarShowsTheRecordAndAFullStockHasNoCountdown) {
    user.medalsTotal = 42;
    user.moneyTotal = 310;
    Launch();
    EXPECT_EQ(TextOf(std::string(BAR) + "/Medals/Value"), "42");
    EXPECT_EQ(TextOf(std::string(BAR) + "/Money/Value"), "310");
    EXPECT_EQ(TextOf("Main Canvas/Name Box/Name"), "Ada");
    EXPECT_EQ(Lives()->Value(), 5.0f);
    EXPECT_EQ(Lives()->MaxValue(), 5.0f);
    EXPECT_FALSE(Charging());
    EXPECT_FALSE(Shown(std::string(BAR) + "/Lives/Charging Time"));
}

TEST_F(MainScreenTest, CheckAPlayerWithoutANameSeesNoNameBox) {
    user.name = "";
    Launch();
    EXPECT_FALSE(Shown("Main Canvas/Name Box"));
    EXPECT_TRUE(Shown(BAR));
}

TEST_F(MainScreenTest, CheckTheCountdownRunsOnAndRefillsTheLivesAtZero) {
    const DateTime now = DateTime::FromUtc(2024, 5, 1, 12, 0, 0);
    Clock::SetNow(now);
    // The recharge (a quarter of a day) ends 90 s from now.
    user.lives = 2;
    // Lost at now - 6 h + 90 s, and with 6 h of recharge the lives are due at now + 90 s.
    user.lifeLostTime = now.AddDays(-0.25) + std::chrono::milliseconds(90'000);
    Launch();
    EXPECT_EQ(Lives()->Value(), 2.0f);
    EXPECT_TRUE(Charging());
    // One second is already counted when the screen opens, so 90 s left reads 01:29. One more
    // second gives 01:28, and 88 more give zero.
    EXPECT_EQ(Countdown(), " 00:01:29");
    RunSeconds(1.0);
    EXPECT_EQ(Countdown(), " 00:01:28");
    RunSeconds(88.0);
    EXPECT_EQ(Countdown(), " 00:00:00");
    // Reaching zero on the display does not yet refill the lives. That follows in the frames
    // waited for next.
    EXPECT_EQ(AuthManager::CurrentUser.lives, 2);
    ASSERT_TRUE(RunUntil([&] { return Lives()->Value() == 5.0f; }, 200));
    EXPECT_EQ(AuthManager::CurrentUser.lives, 5);
    EXPECT_EQ(StoredLives(), 5);
    EXPECT_FALSE(Charging());
}

TEST_F(MainScreenTest, CheckARechargeOfMoreThanADayShowsTheTotalHours) {
    const DateTime now = DateTime::FromUtc(2024, 5, 1, 12, 0, 0);
    Clock::SetNow(now);
    // Changed before Launch, since the countdown is set up when the main screen is built.
    DataManager::GameData.main.daysToRechargeLives = 2.0;
    user.lives = 0;
    // 26 h 5 min 10 s left: the first second already counted shows 26:05:09.
    user.lifeLostTime =
        now.AddDays(-2.0) + std::chrono::milliseconds((26 * 3600 + 5 * 60 + 10) * 1000LL);
    Launch();
    // The hours run past 24 instead of wrapping to 02.
    EXPECT_EQ(Countdown(), " 26:05:09");
    // Reads the bundled game data again, so the two-day recharge does not stay in the shared
    // GameData.
    HoldConfiguration();
}

TEST_F(MainScreenTest, CheckDueLivesAreRefilledAtOnce) {
    const DateTime now = DateTime::FromUtc(2024, 5, 1, 12, 0, 0);
    Clock::SetNow(now);
    user.lives = 1;
    // A day has passed and the recharge takes a quarter of one, so the lives have been due for 18
    // hours.
    user.lifeLostTime = now.AddDays(-1.0);
    Launch();
    EXPECT_EQ(AuthManager::CurrentUser.lives, 5);
    // The refill is in memory once Launch returns, but saving it takes longer. Each check runs
    // frames of its own while it reads the record, so 50 rounds cover more than 50 frames.
    ASSERT_TRUE(RunUntil([&] { return StoredLives() == 5; }, 50));
}

TEST_F(MainScreenTest, CheckTheEntriesFollowTheProgressAndTheScreensTheGameHas) {
    struct Case {
        const char* name;
        bool editorExists;
        int trainingsCompleted;
        int missionsCompleted;
        bool editorShown;
        bool missionBoxShown;
    };
    // With an editor in the game, its entries need either the full six trainings or one mission
    // won. The mission box depends on the trainings alone: a won mission does not show it after
    // two.
    const Case cases[] = {
        {"no editor yet", false, 6, 3, false, true},
        {"a trainee", true, 2, 0, false, false},
        {"a trainee who won a mission", true, 2, 1, true, false},
        {"trained", true, 6, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user.missionsCompleted = c.missionsCompleted;
        Launch();
        // The settings are open only after a launch, so the value is written now and the game
        // started again to meet it from the beginning. The second launch keeps it, as only the
        // first one initializes the settings.
        PlayerPrefsManager::SetTrainingsCompleted(c.trainingsCompleted);
        Stop();
        Launch();
        // Cleared after the launch, which brings the game's own entries with it, so that each case
        // decides alone whether an editor exists.
        MainScreenEntries::Editor = nullptr;
        MainScreenEntries::OwnLevels = nullptr;
        if (c.editorExists) {
            // The builder returns an empty action, which is enough because these cases check only
            // what is shown and press nothing.
            MainScreenEntries::Editor = [](engine::GameObject&) { return std::function<void()>(); };
            MainScreenEntries::OwnLevels = [](engine::GameObject&) {
                return std::function<void()>();
            };
        }
        // Entries are looked up while the screen is being built, so a change has no effect until
        // it is built again.
        Reopen();
        EXPECT_EQ(Shown("Main Canvas/Editor Button"), c.editorShown);
        EXPECT_EQ(Shown("Main Canvas/Own Levels Button"), c.editorShown);
        EXPECT_EQ(Shown("Main Canvas/Mission Box"), c.missionBoxShown);
        EXPECT_TRUE(Shown("Main Canvas/Play Button"));
        EXPECT_TRUE(Shown("Main Canvas/Leaderboard Button"));
        EXPECT_TRUE(Shown("Main Canvas/Settings Button"));
    }
}

TEST_F(MainScreenTest, CheckTheEditorEntryOpensTheEditor) {
    // One mission won opens the editor entry even for a player without trainings.
    user.missionsCompleted = 1;
    Launch();
    ASSERT_TRUE(Shown("Main Canvas/Editor Button"));
    Tap("Main Canvas/Editor Button");
    EXPECT_TRUE(RunUntil([&] { return ActiveScene() == "Editor"; }));
}

TEST_F(MainScreenTest, CheckTheShopEntryOpensTheShopItsBuilderMakes) {
    // The game's own shop entry opens the bonus shop.
    Launch();
    EXPECT_FALSE(Shown("Main Canvas/Equip Panel"));
    Tap("Main Canvas/Shop Button");
    EXPECT_TRUE(Shown("Main Canvas/Equip Panel"));

    // Without a builder there is no entry; with another, the entry opens what it makes.
    MainScreenEntries::Shop = nullptr;
    Reopen();
    EXPECT_EQ(Find("Main Canvas/Shop Button"), nullptr);
    int opened = 0;
    // The builder gets the canvas and returns the action for a press. Only that inner action
    // counts, so `opened` would stay 0 if the screen merely built the entry.
    MainScreenEntries::Shop = [&opened](engine::GameObject& canvas) {
        EXPECT_EQ(canvas.GetName(), "Main Canvas");
        return std::function<void()>([&opened] { ++opened; });
    };
    Reopen();
    Tap("Main Canvas/Shop Button");
    EXPECT_EQ(opened, 1);
}

TEST_F(MainScreenTest, CheckAGuestIsAskedBeforeSigningOutForGood) {
    Launch();
    Tap("Main Canvas/Logout Button");
    EXPECT_TRUE(Shown("Main Canvas/Guest Logout"));
    // The button alone must only ask: the guest is still signed in here, and also after going
    // back.
    EXPECT_TRUE(auth->CurrentUser().has_value());
    Tap("Main Canvas/Guest Logout/Panel/Back");
    EXPECT_FALSE(Shown("Main Canvas/Guest Logout"));
    EXPECT_TRUE(auth->CurrentUser().has_value());

    Tap("Main Canvas/Logout Button");
    Tap("Main Canvas/Guest Logout/Panel/Sign Out");
    // The sign-out is checked only once the start screen is active, since the change of scene
    // takes some frames.
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Start"; }));
    EXPECT_FALSE(auth->CurrentUser().has_value());
}

}  // namespace
