/*
 * Checks the game's shared helpers for money, lives, player records, levels and training against a
 * real embedded document store. The helpers work on static state (the current user, the held level
 * and configuration, the clock, the default store), which the fixture sets up before each test and
 * clears or resets in part afterwards. Store calls answer through callbacks, so a test starts a
 * call, pumps until its callback has run or a record has appeared, and then compares the held
 * state with the stored documents. Failures are checked both through the failure callback and
 * through the error messages logged.
 */
#include "game/core/utils.h"
#include "game/core/const.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/null/null_audio_backend.h"
#include "engine/core/debug.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "game/auth/auth_manager.h"
#include "game/core/clock.h"
#include "game/core/data_manager.h"
#include "game/core/player_prefs_manager.h"
#include "game/mission/game_manager.h"
#include "game/presentation/audio_manager.h"
#include "game/presentation/game_audio.h"
#include "game/support/mission_holders.h"
#include "services/common/storage_error.h"
#include "services/docdb/embedded_document_store.h"
#include "services/docdb/service_pump.h"
#include "services/settings/settings_store.h"
#include "services/settings/temp_folder.h"

namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using Quorvell::Data::DateTime;
using Quorvell::Data::LevelData;
using Quorvell::Data::UserData;
using services::DocumentReference;
using services::DocumentSnapshot;
using services::DocumentStore;
using services::EmbeddedDocumentStore;
using services::ServiceError;
using services::ServiceResult;
using services::ServiceResultOf;
using services::StorageError;
using services::StorageErrorCode;
using testing_support::ServicePump;
using testing_support::TempFolder;

// The fixed present of these tests. Times in the cases are given relative to it, so the results
// never depend on the real clock.
const DateTime NOON = DateTime::FromUtc(2024, 5, 10, 12);

/// A world of one player on an embedded store of its own, the configuration
/// held, the clock fixed at noon and the local settings in a temporary folder.
class UtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        OpenStore(folder.Path() / "game.sqlite");
        Quorvell::Data::GameData config;
        config.main.livesMax = 5;
        config.main.daysToRechargeLives = 1.0f;
        config.main.moneyAtStart = 150;
        config.editor.objectsMax = 40;
        config.editor.levelsMax = 3;
        // The number of entries is what counts here: it becomes the number of trainings, while the
        // entries themselves stay empty.
        config.mission.trainingMessages.resize(3);
        testing_support::ResetMissionHolders();
        DataManager::HoldGameData(config);
        AuthManager::CurrentUser = UserData("pilot", "anonymous", NOON);
        AuthManager::CurrentUserId = "pilot-1";
        Clock::SetNow(NOON);
        PlayerPrefsManager::SetStore(std::make_shared<services::SettingsStore>(folder.Path()));
        // Collects error messages only, so a test can count them without being disturbed by
        // warnings or information.
        errorsId = engine::Debug::OnMessage().AddListener(
            [this](engine::LogLevel level, const std::string& text) {
                if (level == engine::LogLevel::Error) {
                    errors.push_back(text);
                }
            });
        engine::Debug::SetEcho(false);
    }
    void TearDown() override {
        // The listener captures this fixture, so it must be gone before the fixture is destroyed.
        engine::Debug::OnMessage().RemoveListener(errorsId);
        engine::Debug::SetEcho(true);
        // The default instance is a plain pointer to the store owned here. It is cleared first so
        // that it never points to a destroyed store.
        DocumentStore::SetDefaultInstance(nullptr);
        store.reset();
        PlayerPrefsManager::SetStore(nullptr);
        Clock::Reset();
        testing_support::ResetMissionHolders();
    }

    void OpenStore(const std::filesystem::path& file) {
        // The assignment below destroys the previous store, so the default must stop pointing to
        // it beforehand.
        DocumentStore::SetDefaultInstance(nullptr);
        store = std::make_unique<EmbeddedDocumentStore>(file);
        DocumentStore::SetDefaultInstance(store.get());
    }
    /// A store whose every call fails: its file is not a database.
    void BreakStore() {
        const auto file = folder.Path() / "broken.sqlite";
        std::ofstream(file, std::ios::binary) << std::string(8192, '\x5a');
        // Opening such a file does not fail by itself; the errors arrive later through the
        // callbacks of the calls. The database of the fixture stays untouched in its own file.
        OpenStore(file);
    }

    DocumentReference Ref(const std::string& collection, const std::string& id) {
        return store->Collection(collection).Document(id);
    }
    void Put(const std::string& collection, const std::string& id, const json& data) {
        // Waits for the write to finish, so that a test can rely on the document being there on
        // the next line.
        const auto result = ServicePump::Wait<ServiceResult>(
            [&](auto onDone) { Ref(collection, id).Set(data, onDone); });
        // A failed ASSERT leaves only this helper. The test itself goes on, with the failure
        // recorded.
        ASSERT_TRUE(result.IsSucceeded()) << result.Error().FullText();
    }
    DocumentSnapshot Read(const std::string& collection, const std::string& id) {
        const auto result = ServicePump::Wait<ServiceResultOf<DocumentSnapshot>>(
            [&](auto onDone) { Ref(collection, id).Get(onDone); });
        // EXPECT is needed here because ASSERT works only in functions that return void. A missing
        // document is not a failure: the read succeeds and the snapshot says that it does not
        // exist.
        EXPECT_TRUE(result.IsSucceeded()) << result.Error().FullText();
        return result.Value();
    }
    /// Drains the main-thread queue until `done` holds.
    static void PumpUntil(const std::function<bool()>& done) {
        // After ten seconds without success this records a failure and returns, and the calling
        // test carries on with its next line.
        ASSERT_TRUE(ServicePump::Until(done, 10s));
    }
    /// Gives the store time to deliver anything still under way.
    static void Settle() {
        // The condition is never true, so this always waits the full 50 ms. It is meant for checks
        // that something did not happen, where there is no event to wait for.
        ServicePump::Until([] { return false; }, 50ms);
    }

    TempFolder folder;
    std::unique_ptr<EmbeddedDocumentStore> store;
    std::vector<std::string> errors;
    engine::ListenerId errorsId = 0;
};

// Money and lives

TEST_F(UtilsTest, CheckPayMoneyPaysTheExactBalanceAndRefusesLess) {
    struct Case {
        int balance, price;
        bool pays;
        int left;
    };
    // A price equal to the balance is accepted (50 for 50 leaves 0), while one unit short is
    // refused and leaves 49. A price of zero is paid even from an empty purse. Exactly one of the
    // two actions runs in each case.
    for (const Case c : {Case{50, 50, true, 0}, Case{49, 50, false, 49}, Case{100, 30, true, 70},
                         Case{0, 0, true, 0}}) {
        AuthManager::CurrentUser.moneyTotal = c.balance;
        int paid = 0;
        int refused = 0;
        Utils::PayMoney(
            c.price, [&] { ++paid; }, [&] { ++refused; });
        EXPECT_EQ(paid, c.pays ? 1 : 0) << c.balance << " paying " << c.price;
        EXPECT_EQ(refused, c.pays ? 0 : 1) << c.balance << " paying " << c.price;
        EXPECT_EQ(AuthManager::CurrentUser.moneyTotal, c.left);
    }
    // Without actions a refusal changes nothing either.
    AuthManager::CurrentUser.moneyTotal = 10;
    // Both actions are left out, so the refusal also has to cope with empty callbacks.
    Utils::PayMoney(11);
    EXPECT_EQ(AuthManager::CurrentUser.moneyTotal, 10);
}

TEST_F(UtilsTest, CheckAPaymentSoundsAcceptedOrRefused) {
    engine::World world;
    // The null backend stands in for a sound device, so the test can ask which sources are playing
    // on a machine without audio.
    engine::AudioSystem::Install(world, std::make_unique<engine::NullAudioBackend>());
    world.Scenes().RegisterScene(
        "Main", [](engine::SceneBuild& build) { GameAudio::AddAudioManager(build.GetScene()); });
    world.Scenes().LoadSceneNow("Main");
    // One frame runs before the manager's instance is used.
    world.Frame(1.0f / 60.0f);
    ASSERT_NE(AudioManager::Instance, nullptr);
    auto playing = [](const std::string& name) {
        const int index = AudioManager::IndexOf(name);
        EXPECT_GE(index, 0) << name;
        // An unknown name gives a negative index, which becomes a huge unsigned value. The checked
        // access then throws instead of reading outside the list.
        return AudioManager::Instance->sounds.at(static_cast<std::size_t>(index))
            .source.Get()
            ->IsPlaying();
    };
    AuthManager::CurrentUser.moneyTotal = 20;
    // The price of 30 exceeds the balance of 20, so the refusal sound is expected. The balance
    // stays at 20, which the next payment spends exactly.
    Utils::PayMoney(30);
    EXPECT_TRUE(playing("bonus-remove"));
    EXPECT_FALSE(playing("bonus-add"));
    // Silences the sound of the refusal; otherwise it could still be playing when the next payment
    // is checked.
    AudioManager::StopSound();
    Utils::PayMoney(20);
    EXPECT_TRUE(playing("bonus-add"));
    EXPECT_FALSE(playing("bonus-remove"));
    AudioManager::StopSound();
    Utils::EarnMoney(5);
    EXPECT_FALSE(playing("bonus-add")) << "earning makes no sound";
}

TEST_F(UtilsTest, CheckEarnMoneyAddsWithoutBound) {
    // The sum of two thousand million still fits a 32-bit int, so what this shows is that no cap
    // applies below it.
    AuthManager::CurrentUser.moneyTotal = 2'000'000'000 - 5;
    int earned = 0;
    Utils::EarnMoney(5, [&] { ++earned; });
    EXPECT_EQ(AuthManager::CurrentUser.moneyTotal, 2'000'000'000);
    EXPECT_EQ(earned, 1);
}

// The recharge counts from the moment the stock stopped being full. Going from 5 to 4 stamps the
// time; going from 4 to 3 must not, or each further loss would push the recharge back.
TEST_F(UtilsTest, CheckOnlyTheFirstLifeLostFromAFullStockStartsTheRecharge) {
    UserData& user = AuthManager::CurrentUser;
    user.lives = 5;
    int paid = 0;
    int refused = 0;
    Utils::PayLives(
        1, [&] { ++paid; }, [&] { ++refused; });
    EXPECT_EQ(user.lives, 4);
    EXPECT_EQ(user.lifeLostTime, NOON);

    // Moves the clock to 14:00, so that a wrongly renewed stamp would differ from noon.
    Clock::Advance(2h);
    Utils::PayLives(
        1, [&] { ++paid; }, [&] { ++refused; });
    EXPECT_EQ(user.lives, 3);
    EXPECT_EQ(user.lifeLostTime, NOON);
    EXPECT_EQ(paid, 2);

    // Four lives are asked for and only three are left. The refusal changes neither the lives nor
    // the time.
    Utils::PayLives(
        4, [&] { ++paid; }, [&] { ++refused; });
    EXPECT_EQ(user.lives, 3);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(user.lifeLostTime, NOON);
}

TEST_F(UtilsTest, CheckLivesComeBackAllAtOnceWhenTheRechargeIsDue) {
    struct Case {
        const char* what;
        float days;
        // How long before noon the life was lost; it is subtracted from the fixed time below.
        std::chrono::milliseconds lostAgo;
        int lives;
        std::optional<std::chrono::milliseconds> remaining;  // else a refill (or nothing)
        int livesAfter;
    };
    // The wait is the configured days minus the time already passed: half a day is 12 h, so after
    // 11 h one hour remains. Reaching the limit exactly counts as due. A refill sets the lives to
    // 5 whatever was left, while a stock of 5 or more is neither changed nor saved.
    const Case cases[] = {
        {"23 h of 1 day", 1.0f, 23h, 2, 1h, 2},
        {"25 h of 1 day", 1.0f, 25h, 2, std::nullopt, 5},
        {"exactly due", 1.0f, 24h, 0, std::nullopt, 5},
        {"half a day, 11 h", 0.5f, 11h, 4, 1h, 4},
        {"half a day, 12 h", 0.5f, 12h, 4, std::nullopt, 5},
        {"full stock", 1.0f, 25h, 5, std::nullopt, 5},
        {"above the stock", 1.0f, 25h, 7, std::nullopt, 7},
    };
    int saved = 0;
    for (const Case& c : cases) {
        // The recharge time differs between cases, so the held configuration is dropped and
        // replaced each time.
        DataManager::ForgetAppData();
        Quorvell::Data::GameData config;
        config.main.livesMax = 5;
        config.main.daysToRechargeLives = c.days;
        DataManager::HoldGameData(config);
        // Each case gets a player id of its own. A record saved by an earlier case could otherwise
        // pass for one written by this case.
        AuthManager::CurrentUserId = std::string("pilot-") + std::to_string(saved++);
        AuthManager::CurrentUser.lives = c.lives;
        AuthManager::CurrentUser.lifeLostTime = NOON + (-c.lostAgo);

        std::optional<std::chrono::milliseconds> told;
        Utils::CheckLivesChargingTime([&](std::chrono::milliseconds left) { told = left; });
        EXPECT_EQ(told, c.remaining) << c.what;
        EXPECT_EQ(AuthManager::CurrentUser.lives, c.livesAfter) << c.what;

        // A refill is expected only with fewer than five lives and no remaining time to report;
        // these are also the only cases that save the player.
        const bool refills = c.lives < 5 && !c.remaining;
        if (refills) {
            // The check offers no callback for the save in this call, so the test polls the store
            // until the record appears.
            PumpUntil([&] { return Read("users", AuthManager::CurrentUserId).Exists(); });
            EXPECT_EQ(Read("users", AuthManager::CurrentUserId).Data()["lives"], 5) << c.what;
        } else {
            // Gives an unwanted write the time to land; checking at once could miss it.
            Settle();
            EXPECT_FALSE(Read("users", AuthManager::CurrentUserId).Exists())
                << c.what << ": nothing is written";
        }
    }
}

TEST_F(UtilsTest, CheckANewPlayerStartsWithTheConfiguredMoneyAndGetsFullLivesAtTheFirstCheck) {
    bool saved = false;
    Utils::CreateUser("new-pilot", "anonymous", "anonymous", [&] { saved = true; });
    const UserData& user = AuthManager::CurrentUser;
    // The current player is already filled in when CreateUser returns. Only the save is still
    // under way, and it is awaited further down.
    EXPECT_EQ(AuthManager::CurrentUserId, "new-pilot");
    EXPECT_EQ(user.name, "anonymous");
    EXPECT_EQ(user.signInMethod, "anonymous");
    EXPECT_EQ(user.createdOn, NOON);
    EXPECT_EQ(user.moneyTotal, 150);
    EXPECT_EQ(user.levelObjectsMax, 40);
    EXPECT_EQ(user.editorLevelsMax, 3);
    // A new player starts with no lives and the earliest possible loss time. Together these make
    // the first lives check refill the stock.
    EXPECT_EQ(user.lives, 0);
    EXPECT_EQ(user.lifeLostTime, DateTime::Min());
    EXPECT_EQ(user.role, Const::Roles::None);
    PumpUntil([&] { return saved; });
    // The stored document has to convert back to an equal record, which covers every field the
    // comparison looks at.
    EXPECT_EQ(Read("users", "new-pilot").ConvertTo<UserData>(), user);

    // The lives check that follows every sign-in refills a player who never lost
    // one.
    Utils::CheckLivesChargingTime([](auto) { ADD_FAILURE() << "no waiting for a new player"; });
    // The earliest time lies far more than one day before noon, so the recharge is due at once.
    // The held value changes immediately, while the stored one follows when the save is done.
    EXPECT_EQ(user.lives, 5);
    PumpUntil([&] { return Read("users", "new-pilot").Data()["lives"] == 5; });
}

// The player's record

TEST_F(UtilsTest, CheckLoadUserHoldsTheRecordWithNoMedalsToday) {
    UserData stored("Vega", "emailAndPassword", NOON);
    stored.medalsToday = 12;
    stored.medalsTotal = 80;
    stored.lives = 3;
    Put("users", "vega-id", stored.ToJson());
    // The id starts empty, so finding it set afterwards proves that the load did it.
    AuthManager::CurrentUserId.clear();

    int loaded = 0;
    Utils::LoadUser(
        "vega-id", [&] { ++loaded; }, [] { ADD_FAILURE() << "the record exists"; },
        [](const ServiceError& e) { ADD_FAILURE() << e.FullText(); });
    PumpUntil([&] { return loaded == 1; });
    EXPECT_EQ(AuthManager::CurrentUserId, "vega-id");
    EXPECT_EQ(AuthManager::CurrentUser.name, "Vega");
    EXPECT_EQ(AuthManager::CurrentUser.medalsTotal, 80);
    // The daily count restarts at zero in memory only. The stored value is still 12 until
    // something saves the player.
    EXPECT_EQ(AuthManager::CurrentUser.medalsToday, 0);
    // Loading writes nothing.
    EXPECT_EQ(Read("users", "vega-id").Data()["medalsToday"], 12);
}

// A missing record and an unreadable one end in different callbacks, and neither may replace the
// player already held. Otherwise a later save could overwrite good data with an empty or half-read
// record.
TEST_F(UtilsTest, CheckLoadUserOfAnUnknownOrUnreadableRecordKeepsTheHeldOne) {
    const UserData before = AuthManager::CurrentUser;
    int missing = 0;
    Utils::LoadUser(
        "nobody", [] { ADD_FAILURE() << "there is no record"; }, [&] { ++missing; });
    PumpUntil([&] { return missing == 1; });
    EXPECT_EQ(AuthManager::CurrentUser, before);
    EXPECT_EQ(AuthManager::CurrentUserId, "pilot-1");

    // Text where a number belongs makes the conversion fail although the read itself succeeds. The
    // failure is reported as corrupt data, with the path of the document in its message.
    Put("users", "garbled", json{{"name", "Orion"}, {"lives", "many"}});
    std::optional<ServiceError> failure;
    Utils::LoadUser(
        "garbled", [] { ADD_FAILURE() << "the record cannot be read"; },
        [] { ADD_FAILURE() << "the record exists"; }, [&](const ServiceError& e) { failure = e; });
    PumpUntil([&] { return failure.has_value(); });
    EXPECT_EQ(StorageError::CodeOf(*failure), StorageErrorCode::Corrupt);
    EXPECT_NE(failure->Message().find("users/garbled"), std::string::npos) << failure->Message();
    EXPECT_EQ(AuthManager::CurrentUser, before);
    EXPECT_EQ(AuthManager::CurrentUserId, "pilot-1");
    // Only the unreadable record logged an error; the missing one before it is an ordinary answer.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Could not load the player's record"), std::string::npos);
}

TEST_F(UtilsTest, CheckSaveUserDataWritesTheWholeRecordAndReportsFailuresBeforeGoingOn) {
    AuthManager::CurrentUser.moneyTotal = 321;
    AuthManager::CurrentUser.bonusesEquipped = {{"fuel", 2}};
    // The older document carries a field that the player record does not have, which tells an
    // overwrite from a merge.
    Put("users", "pilot-1", json{{"name", "old"}, {"stray", true}});
    bool done = false;
    Utils::SaveUserData("pilot-1", [&] { done = true; });
    PumpUntil([&] { return done; });
    const DocumentSnapshot saved = Read("users", "pilot-1");
    EXPECT_EQ(saved.ConvertTo<UserData>(), AuthManager::CurrentUser);
    EXPECT_FALSE(saved.Data().contains("stray")) << "a save overwrites, it does not merge";

    // From here on every save fails. The failure callback must run first and the completion
    // callback after it, so completion means that the attempt has ended, not that it succeeded.
    BreakStore();
    std::vector<std::string> order;
    Utils::SaveUserData(
        "pilot-1", [&] { order.push_back("complete"); },
        [&](const ServiceError& e) { order.push_back("failed: " + e.Message()); });
    PumpUntil([&] { return order.size() == 2; });
    EXPECT_EQ(order[0].rfind("failed: ", 0), 0u);
    EXPECT_GT(order[0].size(), std::string("failed: ").size());
    EXPECT_EQ(order[1], "complete");
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("Could not save the player's record"), std::string::npos);
}

TEST_F(UtilsTest, CheckWithoutAStoreEveryCallReachesItsFailurePath) {
    // With no default store the callbacks run before the calls return, so nothing is pumped in
    // this test.
    DocumentStore::SetDefaultInstance(nullptr);
    int failures = 0;
    int completions = 0;
    auto failed = [&](const ServiceError& e) {
        ++failures;
        EXPECT_NE(e.Message().find("no document store"), std::string::npos) << e.Message();
    };
    Utils::SaveUserData(
        "pilot-1", [&] { ++completions; }, failed);
    // The first two actions are empty; only the failure path may be taken.
    Utils::LoadUser("pilot-1", {}, {}, failed);
    Utils::GetLastPublishedLevelIndex([](int) { ADD_FAILURE(); }, failed);
    Utils::GetLastDeletedLevelRef([](auto) { ADD_FAILURE(); }, failed);
    LevelData level;
    // Gives the level a number, since a level without one is refused for that reason instead.
    level.id = 4;
    Utils::AddDeletedLevelId(
        level, [&] { ++completions; }, failed);
    EXPECT_EQ(failures, 5);
    // Only saving the player and recording a freed number have a completion action, and both run
    // it after their failure. Loading and the two queries report the failure alone.
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(errors.size(), 5u);
}

TEST_F(UtilsTest, CheckTheQuestionsAboutThePlayer) {
    struct Case {
        Const::Roles role;
        bool admin;
    };
    // Roles combine as flags, so a player who is both admin and tester still counts as an admin.
    for (const Case c : {Case{Const::Roles::None, false}, Case{Const::Roles::Admin, true},
                         Case{Const::Roles::Tester, false},
                         Case{Const::Roles::Admin | Const::Roles::Tester, true}}) {
        AuthManager::CurrentUser.role = c.role;
        EXPECT_EQ(Utils::isUserAdmin(), c.admin) << static_cast<int>(c.role);
    }
    EXPECT_FALSE(Utils::UserHasBonuses());
    AuthManager::CurrentUser.bonusesEquipped = {{"turbo", 1}};
    EXPECT_TRUE(Utils::UserHasBonuses());
}

// Levels

TEST_F(UtilsTest, CheckLoadLevelHoldsTheLevelAndRemembersItInTheSavedRecord) {
    LevelData stored;
    stored.id = 7;
    stored.title = "Asteroid Alley";
    stored.author = "author-9";
    stored.winnings = 4;
    stored.levelObjects.emplace_back("planet", "planet-1");
    Put("levels", "7", stored.ToJson());

    Utils::LoadLevel(Ref("levels", "7"), [] { ADD_FAILURE() << "the level exists"; });
    // A successful load has no callback of its own here. The saved player is the sign to wait for,
    // because it carries the id of the loaded level.
    PumpUntil([&] { return Read("users", "pilot-1").Exists(); });
    EXPECT_EQ(GameManager::LevelData, stored);
    EXPECT_EQ(AuthManager::CurrentUser.currentMissionId, "7");
    EXPECT_EQ(Read("users", "pilot-1").Data()["currentMissionId"], "7");

    int missing = 0;
    Utils::LoadLevel(Ref("levels", "8"), [&] { ++missing; });
    // A missing level leaves the earlier one in place, both as the held level and as the player's
    // current mission.
    PumpUntil([&] { return missing == 1; });
    EXPECT_EQ(GameManager::LevelData, stored);
    EXPECT_EQ(AuthManager::CurrentUser.currentMissionId, "7");
    // Without an action a missing level changes nothing either.
    Utils::LoadLevel(Ref("levels", "8"));
    Settle();
    EXPECT_EQ(AuthManager::CurrentUser.currentMissionId, "7");
}

TEST_F(UtilsTest, CheckLoadLevelOfABrokenStoreFailsWithoutTouchingThePlayer) {
    BreakStore();
    std::optional<ServiceError> failure;
    // A store that cannot answer is not the same as a level that is gone, so the missing action
    // must stay silent and the failure action gets the error.
    Utils::LoadLevel(
        Ref("levels", "3"), [] { ADD_FAILURE() << "unknown, not missing"; },
        [&](const ServiceError& e) { failure = e; });
    PumpUntil([&] { return failure.has_value(); });
    EXPECT_EQ(StorageError::CodeOf(*failure), StorageErrorCode::Corrupt);
    EXPECT_EQ(GameManager::LevelData, LevelData());
    EXPECT_EQ(AuthManager::CurrentUser.currentMissionId, "");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("levels/3"), std::string::npos);
}

TEST_F(UtilsTest, CheckThePublishedLevelsAreCounted) {
    std::optional<int> count;
    Utils::GetLastPublishedLevelIndex([&](int n) { count = n; });
    PumpUntil([&] { return count.has_value(); });
    EXPECT_EQ(count, 0);

    // The ids have a gap, so the result tells counting from taking the highest number: three
    // documents give 3, not 5. The training level is in another collection and is left out.
    for (const char* id : {"1", "2", "5"}) {
        Put("levels", id, json{{"title", id}});
    }
    Put("trainingLevels", "1", json{{"title", "1"}});
    count.reset();
    Utils::GetLastPublishedLevelIndex([&](int n) { count = n; });
    PumpUntil([&] { return count.has_value(); });
    EXPECT_EQ(count, 3);
}

TEST_F(UtilsTest, CheckTheNumberFreedLongestAgoIsFoundFirst) {
    // The outer optional says whether the answer has arrived, the inner one whether there is a
    // free number at all.
    std::optional<std::optional<DocumentReference>> found;
    Utils::GetLastDeletedLevelRef([&](const auto& ref) { found = ref; });
    PumpUntil([&] { return found.has_value(); });
    EXPECT_FALSE(found->has_value()) << "no number is free";

    // Freed yesterday, last week and an hour ago, by two authors.
    struct Marker {
        int number;
        std::chrono::milliseconds ago;
    };
    // The ages are 24 h, 168 h and 1 h, so number 9 was freed first. It is written second and is
    // neither the lowest nor the highest number, so the order of writing or of ids would give
    // another result.
    for (const Marker m : {Marker{4, 24h}, Marker{9, 7 * 24h}, Marker{12, 1h}}) {
        // The time of freeing is taken from the game clock, so the clock is set back before each
        // record is written.
        Clock::SetNow(NOON + (-m.ago));
        LevelData level;
        level.id = m.number;
        level.author = m.number == 9 ? "author-b" : "author-a";
        bool written = false;
        Utils::AddDeletedLevelId(level, [&] { written = true; });
        PumpUntil([&] { return written; });
    }
    const DocumentSnapshot nine = Read("deletedLevels", "9");
    EXPECT_EQ(nine.Data()["author"], "author-b");
    EXPECT_EQ(nine.Data()["deletedOn"], (NOON + (-7 * 24h)).ToIso8601());

    found.reset();
    Utils::GetLastDeletedLevelRef([&](const auto& ref) { found = ref; });
    PumpUntil([&] { return found.has_value(); });
    ASSERT_TRUE(found->has_value());
    // Despite the method's name, the reference returned is the one with the oldest time, not the
    // latest.
    EXPECT_EQ((*found)->Path(), "deletedLevels/9");
}

TEST_F(UtilsTest, CheckALevelWithoutANumberIsNotRecordedAsFreed) {
    LevelData draft;
    draft.author = "pilot-1";
    std::optional<ServiceError> failure;
    bool ended = false;
    // The level's number is left at its default. It is refused before the store is involved, so
    // both callbacks have already run when the call returns, the failure along with the
    // completion.
    Utils::AddDeletedLevelId(
        draft, [&] { ended = true; }, [&](const ServiceError& e) { failure = e; });
    EXPECT_TRUE(ended);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(StorageError::CodeOf(*failure), StorageErrorCode::InvalidArgument);
    Settle();
    // Makes sure that the default number did not end up as a free one, which a later level could
    // otherwise be given.
    EXPECT_FALSE(Read("deletedLevels", "0").Exists());
}

TEST_F(UtilsTest, CheckTwoPlayersFinishingTheSameLevelAtOnceBothCount) {
    LevelData level;
    level.id = 3;
    level.winnings = 10;
    level.fails = 1;
    Put("levels", "3", level.ToJson());

    // Two players' games, each with its own connection to the same database.
    EmbeddedDocumentStore first(folder.Path() / "game.sqlite");
    EmbeddedDocumentStore second(folder.Path() / "game.sqlite");
    constexpr int FINISHES = 40;
    int ended = 0;
    auto failed = [](const ServiceError& e) { ADD_FAILURE() << e.FullText(); };
    for (int i = 0; i < FINISHES; ++i) {
        for (EmbeddedDocumentStore* game : {&first, &second}) {
            // Of the 40 rounds, the 10 divisible by four count a fail and the other 30 a win, in
            // each of the two games.
            const std::string field = i % 4 == 0 ? Utils::FIELD_FAILS : Utils::FIELD_WINNINGS;
            Utils::IncrementLevelCounter(
                game->Collection("levels").Document("3"), field, [&] { ++ended; }, failed);
        }
    }
    // All calls are started before any is awaited, so they overlap. There are 80 endings to wait
    // for, two for each round.
    PumpUntil([&] { return ended == 2 * FINISHES; });
    const LevelData counted = Read("levels", "3").ConvertTo<LevelData>();
    // The totals are 10 + 60 = 70 wins and 1 + 20 = 21 fails. If two games read the same old value
    // and both wrote it back plus one, the totals would come out lower.
    EXPECT_EQ(counted.winnings, 10 + 2 * 30);
    EXPECT_EQ(counted.fails, 1 + 2 * 10);
    // Counting must change its own field only and leave the rest of the level as it was.
    EXPECT_EQ(counted.title, level.title);
}

TEST_F(UtilsTest, CheckCountingOnAWithdrawnLevelFailsAndWritesNothing) {
    std::optional<ServiceError> failure;
    bool ended = false;
    // Counting requires an existing document. If it created one, a level holding nothing but a
    // counter would show up among the published ones.
    Utils::IncrementLevelCounter(
        Ref("levels", "44"), Utils::FIELD_WINNINGS, [&] { ended = true; },
        [&](const ServiceError& e) { failure = e; });
    PumpUntil([&] { return ended; });
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(StorageError::CodeOf(*failure), StorageErrorCode::NotFound);
    EXPECT_FALSE(Read("levels", "44").Exists()) << "no half-made level appears";
}

// Training

struct FakeFlow {
    // The flow conversion reaches this member by name, so the spelling has to match the one it
    // uses.
    std::vector<std::string> Messages;
};
// Offers just the members the conversion needs, which works because the conversion accepts any box
// type with this shape.
struct FakeMessageBox {
    std::vector<FakeFlow> flows;
    // Records the order of the two calls below, so the test can check it as well as their number.
    std::vector<std::string> calls;
    void TranslateAll() { calls.push_back("translate"); }
    void InitializeFlowEvents() { calls.push_back("events"); }
};

// The total of 3 comes from the entries in the fixture's configuration. Having played more than
// that, such as 4 after the configuration became shorter, still counts as completed.
TEST_F(UtilsTest, CheckTrainingIsCompletedOnceEveryTrainingIsPlayed) {
    EXPECT_EQ(Utils::GetTrainingsTotal(), 3);
    for (const auto& [played, completed] :
         std::vector<std::pair<int, bool>>{{0, false}, {2, false}, {3, true}, {4, true}}) {
        PlayerPrefsManager::SetTrainingsCompleted(played);
        EXPECT_EQ(Utils::IsTrainingCompleted(), completed) << played;
    }
}

TEST_F(UtilsTest, CheckFlowDataBecomesOneFlowPerListInOrder) {
    Quorvell::Data::FlowData data;
    // The middle list is empty on purpose: it has to become an empty flow, since leaving it out
    // would shift the flows after it.
    data.flows = {{{"t1.hello"}, {"t1.drag"}}, {}, {{"t1.done"}}};
    FakeMessageBox box;
    box.flows.push_back({{"earlier"}});
    Utils::FlowDataToMessages(data, box);
    // One flow was there before and three are added behind it, so existing flows are kept and not
    // replaced.
    ASSERT_EQ(box.flows.size(), 4u);
    EXPECT_EQ(box.flows[0].Messages, std::vector<std::string>{"earlier"});
    EXPECT_EQ(box.flows[1].Messages, (std::vector<std::string>{"t1.hello", "t1.drag"}));
    EXPECT_TRUE(box.flows[2].Messages.empty());
    EXPECT_EQ(box.flows[3].Messages, std::vector<std::string>{"t1.done"});
    // Each step runs once for the whole box rather than once per flow, with translation first.
    EXPECT_EQ(box.calls, (std::vector<std::string>{"translate", "events"}));
}

}  // namespace
