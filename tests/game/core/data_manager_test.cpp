/*
 * Runs DataManager inside a real scene and checks when it reports success, a connection error or a
 * fault. Start builds the scene and records each event with the world time, while RunUntil
 * advances frames so that the download thread and the timed availability tests can progress. The
 * translations are fetched first and the configuration after them; once both are held, the pending
 * test ends early. The held files, the preferences store and the language override are static, so
 * the fixture resets them around each test. A table of bad sources runs one shared check over many
 * ways a download can fail.
 */
#include "game/core/data_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/debug.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/core/player_prefs_manager.h"
#include "game/core/system_language.h"
#include "services/http/loopback_http_server.h"
#include "services/settings/temp_folder.h"

namespace {

using testing_support::LoopbackHttpServer;
using testing_support::TempFolder;

// Simulated step per frame, independent of real time: nine seconds of game time are 540 frames.
constexpr float FRAME = 1.0f / 60.0f;

std::string ReadContent(const std::string& file) {
    std::ifstream in(std::string(QUORVELL_CONTENT_DIR) + "/" + file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Serves intact content by default, so a test replaces just the route it wants to spoil, before
// calling Start.
class DataManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        // Collects error lines only. The callback captures this fixture, so TearDown has to remove
        // it before the fixture is gone.
        logListener = engine::Debug::OnMessage().AddListener(
            [this](engine::LogLevel level, const std::string& line) {
                if (level == engine::LogLevel::Error) {
                    errors.push_back(line);
                }
            });
        // Puts the preferences in a temporary folder, so that a stored locale neither comes from
        // the machine nor passes to the next test.
        PlayerPrefsManager::SetStore(std::make_shared<services::SettingsStore>(folder.Path()));
        SystemLanguage::SetOverride("English");
        // Held files are static and are not replaced once set, so leftovers from an earlier test
        // would make this one succeed without a download.
        DataManager::ForgetAppData();
        server.Serve("/cfg/localization.json", ReadContent("localization.json"));
        server.Serve("/cfg/data.json", ReadContent("data.json"));
    }
    void TearDown() override {
        // The scene goes first, while the preferences store and the log listener its components
        // may use are still in place.
        world.Scenes().UnloadAll();
        DataManager::ForgetAppData();
        SystemLanguage::SetOverride("");
        PlayerPrefsManager::SetStore(nullptr);
        engine::Debug::OnMessage().RemoveListener(logListener);
        engine::Debug::SetEcho(true);
    }

    // Loads a start scene whose DataManager downloads from `base`, wired to counters; the scene
    // makes the first availability test once it has started, as the game's start scene does.
    void Start(const std::string& base) {
        // The listeners are attached while the scene is being built, so events raised during its
        // start are recorded as well.
        world.Scenes().RegisterScene("Start", [this, base](engine::SceneBuild& build) {
            engine::GameObject* object = build.GetScene().CreateGameObject("Data Manager");
            status = object->AddComponent<engine::Text>();
            manager = object->AddComponent<DataManager>(base);
            manager->textLoading = status;
            manager->onConnectionError.AddListener(
                [this] { connectionErrors.push_back(world.Clock().time); });
            manager->onAppDataChecked.AddListener(
                [this] { checked.push_back(world.Clock().time); });
            manager->onFaulted.AddListener(
                [this](std::string message) { faults.push_back(message); });
        });
        world.Scenes().LoadSceneNow("Start");
        // A fault during the start means the availability test must not begin; the test then finds
        // the message in faults.
        if (faults.empty()) {
            manager->CheckForAppData();
        }
        // Frames have not advanced since the first test began, so this is the zero point for the
        // nine-second limit.
        firstCheck = world.Clock().time;
    }

    // Runs frames (with a little real time for the download thread) until `done` holds.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        // The condition is checked before each frame and once more at the end, so it must tolerate
        // repeated calls. The default of 3000 frames covers 50 simulated seconds but at least 1.5
        // real ones, since each frame sleeps for half a millisecond or more.
        for (int i = 0; i < maxFrames && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::microseconds(500));
            world.Frame(FRAME);
        }
        return done();
    }
    void RunFor(double seconds) {
        // Measures from the current world time and may overshoot by up to a frame. A negative span
        // is already over, so no frame runs.
        const double end = world.Clock().time + seconds;
        RunUntil([&] { return world.Clock().time >= end; }, 100000);
    }
    std::string Base() const { return server.Url("/cfg"); }

    // Members are destroyed in reverse order, so the world goes before the server and the folder
    // it works with.
    TempFolder folder;
    LoopbackHttpServer server;
    engine::World world;
    DataManager* manager = nullptr;
    engine::Text* status = nullptr;
    std::vector<double> connectionErrors;
    std::vector<double> checked;
    std::vector<std::string> faults;
    std::vector<std::string> errors;
    double firstCheck = 0.0;
    engine::ListenerId logListener = 0;
};

TEST_F(DataManagerTest, CheckBothFilesHeldRaiseAppDataCheckedTheMomentTheSecondArrives) {
    // The translations answer late: until then the configuration is not even asked for.
    LoopbackHttpServer::Route slow;
    slow.body = ReadContent("localization.json");
    // Real time, while the world runs faster: 540 frames take at least 270 ms, so an answer after
    // 150 ms still falls within the nine simulated seconds. A delay much longer than that could
    // exhaust the availability tests first.
    slow.delay = std::chrono::milliseconds(150);
    server.Serve("/cfg/localization.json", slow);
    Start(Base());
    EXPECT_EQ(status->GetText(), "Warming up the engines...");
    ASSERT_TRUE(RunUntil([&] { return server.Requests("/cfg/localization.json") == 1; }));
    EXPECT_EQ(server.Requests("/cfg/data.json"), 0);
    ASSERT_TRUE(RunUntil([&] { return status->GetText() == "Checking for missions..."; }));
    // The frame whose download completed the pair raises the event: the waiting test runs
    // then, not at the end of its 1.5 s.
    double heldAt = -1.0;
    // The condition also records the first moment at which the configuration is held. The clock
    // moves only with frames, so the event must carry exactly the same time if it was raised in
    // the frame that completed the download.
    ASSERT_TRUE(RunUntil([&] {
        if (heldAt < 0.0 && DataManager::HasGameData()) {
            heldAt = world.Clock().time;
        }
        return !checked.empty();
    }));
    ASSERT_EQ(checked.size(), 1u);
    EXPECT_DOUBLE_EQ(checked.front(), heldAt);
    EXPECT_TRUE(DataManager::HasLocalization());
    EXPECT_EQ(DataManager::GameData.main.moneyAtStart, 150);
    EXPECT_EQ(DataManager::Localization.t.at("en").at("error_quit"), "Quit");
    // A lower bound and not an exact count, because the number of timed tests that pass before the
    // files arrive depends on real download time.
    EXPECT_GE(manager->checkAppDataAttempts, 1);
    EXPECT_TRUE(connectionErrors.empty());
    EXPECT_TRUE(errors.empty());
    // The cancelled test does not come back.
    RunFor(10.0);
    EXPECT_EQ(checked.size(), 1u);
}

TEST_F(DataManagerTest,
       CheckAMissingConfigurationReportsAtTheDownloadAndNineSecondsAfterTheFirstTest) {
    LoopbackHttpServer::Route missing;
    missing.status = 404;
    missing.reason = "Not Found";
    server.Serve("/cfg/data.json", missing);
    Start(Base());
    ASSERT_TRUE(RunUntil([&] { return !connectionErrors.empty(); }));
    // Far below the first 1.5 s wait, so this report comes from the failed download itself and not
    // from an availability test.
    EXPECT_LT(connectionErrors.front() - firstCheck, 1.0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("404"), std::string::npos) << errors.front();
    // Stops just short of the limit to prove that no second report comes early; the next 0.2 s
    // step crosses it. The time is measured from the first test, so what the download used up is
    // subtracted.
    RunFor(8.9 - (world.Clock().time - firstCheck));
    EXPECT_EQ(connectionErrors.size(), 1u);
    RunFor(0.2);
    ASSERT_EQ(connectionErrors.size(), 2u);
    // Six waits of 1.5 s make nine seconds; the tolerance of 0.05 allows for three frames.
    EXPECT_NEAR(connectionErrors.back() - firstCheck, 9.0, 0.05);
    EXPECT_EQ(manager->checkAppDataAttempts, DataManager::CHECK_APP_DATA_ATTEMPTS_MAX);
    EXPECT_TRUE(checked.empty());
    EXPECT_TRUE(DataManager::HasLocalization());
    EXPECT_FALSE(DataManager::HasGameData());
    // The budget is spent: a later test reports at once.
    manager->CheckForAppData();
    EXPECT_EQ(connectionErrors.size(), 3u);
}

// One row of the table: how to spoil the source, and which reports and log text must follow.
struct BadSource {
    const char* name;
    std::function<void(LoopbackHttpServer&)> setUp;  // what the endpoint does
    bool refused;        // the address points at a port nobody listens on
    int downloadErrors;  // connection errors raised by the downloads themselves
    const char* logged;  // part of the error line written to the log
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadSource. Without it a failing row would be printed as raw bytes.
void PrintTo(const BadSource& source, std::ostream* out) {
    *out << source.name;
}

class DataManagerBadSourceTest : public DataManagerTest,
                                 public ::testing::WithParamInterface<BadSource> {};

TEST_P(DataManagerBadSourceTest, CheckEveryBadSourceEndsInTheConnectionErrorPath) {
    const BadSource& source = GetParam();
    // The fixture has already served intact files; a row overrides one of them here. The refused
    // row has no function, and calling an empty std::function would throw.
    if (source.setUp) {
        source.setUp(server);
    }
    const std::string base =
        source.refused
            ? "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::UnusedPort()) + "/cfg"
            : Base();
    Start(base);
    // Every download fails or is refused, then the availability test gives up after 9 s.
    const size_t expected = static_cast<size_t>(source.downloadErrors) + 1;
    ASSERT_TRUE(RunUntil([&] { return connectionErrors.size() == expected; }, 2000));
    // Another second of frames would reveal a surplus report after the expected number was
    // reached.
    RunFor(1.0);
    EXPECT_EQ(connectionErrors.size(), expected);
    EXPECT_TRUE(checked.empty());
    EXPECT_TRUE(faults.empty());
    // One of the two files may well be held, as when just the configuration is missing; what must
    // not happen is holding both.
    EXPECT_FALSE(DataManager::HasGameData() && DataManager::HasLocalization());
    // Fatal, because the message further down reads the first error line.
    ASSERT_FALSE(errors.empty());
    bool found = false;
    for (const std::string& line : errors) {
        found = found || line.find(source.logged) != std::string::npos;
    }
    EXPECT_TRUE(found) << "no error line mentions \"" << source.logged
                       << "\"; first: " << errors.front();
}

LoopbackHttpServer::Route Answer(int status, const char* reason, std::string body = "") {
    LoopbackHttpServer::Route route;
    route.status = status;
    route.reason = reason;
    route.body = std::move(body);
    return route;
}

// Rows with 0 download errors deliver a body that the parser refuses: the reason is logged, but
// the connection error comes only from the availability test. Refused counts 2 because the
// configuration is still requested after the translations have failed. The lambda at the end uses
// the row name as the test suffix, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Sources, DataManagerBadSourceTest,
    ::testing::Values(
        BadSource{
            "NotFound",
            [](LoopbackHttpServer& s) { s.Serve("/cfg/data.json", Answer(404, "Not Found")); },
            false, 1, "404"},
        BadSource{"ServerError",
                  [](LoopbackHttpServer& s) {
                      s.Serve("/cfg/localization.json", Answer(500, "Internal Server Error"));
                  },
                  false, 1, "500"},
        BadSource{"Refused", nullptr, true, 2, "127.0.0.1"},
        BadSource{"NotJson",
                  [](LoopbackHttpServer& s) { s.Serve("/cfg/data.json", "<html>hello</html>"); },
                  false, 0, "data.json was refused"},
        BadSource{
            "WrongShape",
            [](LoopbackHttpServer& s) { s.Serve("/cfg/localization.json", "{\"t\": [1, 2, 3]}"); },
            false, 0, "localization.json was refused"},
        BadSource{"UnusableConfiguration",
                  [](LoopbackHttpServer& s) { s.Serve("/cfg/data.json", "{\"main\": {}}"); }, false,
                  0, "data.json was refused"},
        // Refused with its reason like any unusable body, not ending the start-up.
        BadSource{"NumberBeyondADouble",
                  [](LoopbackHttpServer& s) {
                      s.Serve("/cfg/data.json", "{\"main\": {\"moneyAtStart\": 1e400}}");
                  },
                  false, 0, "data.json: not valid JSON"}),
    [](const ::testing::TestParamInfo<BadSource>& info) { return info.param.name; });

TEST_F(DataManagerTest, CheckAMissingFileIsAConnectionError) {
    Start("file:///nonexistent-quorvell-folder");
    // Both downloads fail and each raises its own report, so two are reached without waiting for
    // the nine-second limit. The translations are asked for first, which is why the first error
    // line names that file.
    ASSERT_TRUE(RunUntil([&] { return connectionErrors.size() == 2; }));
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_NE(errors.front().find("nonexistent-quorvell-folder/localization.json"),
              std::string::npos)
        << errors.front();
}

TEST_F(DataManagerTest, CheckTheBundledContentServesTheGameAsFileAddresses) {
    Start(std::string("file://") + QUORVELL_CONTENT_DIR);
    ASSERT_TRUE(RunUntil([&] { return !checked.empty(); }));
    EXPECT_TRUE(connectionErrors.empty());
}

// German has no entry in the language table, so the stored locale must become "en" without a
// fault. Counting one request per file shows that the fallback causes no second download.
TEST_F(DataManagerTest, CheckALanguageWithoutTextsStartsInEnglish) {
    SystemLanguage::SetOverride("German");
    Start(Base());
    EXPECT_TRUE(faults.empty());
    EXPECT_EQ(PlayerPrefsManager::Locale(), "en");
    ASSERT_TRUE(RunUntil([&] { return !checked.empty(); }));
    EXPECT_EQ(server.Requests("/cfg/localization.json"), 1);
    EXPECT_EQ(server.Requests("/cfg/data.json"), 1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(DataManagerTest, CheckAStoredLocaleIsKeptAndAMissingOneComesFromTheDevice) {
    // Stored before the scene starts, and it differs from the device language set by the fixture,
    // so keeping "it" proves that the stored value wins.
    PlayerPrefsManager::SetLocale("it");
    Start(Base());
    EXPECT_EQ(PlayerPrefsManager::Locale(), "it");
    world.Scenes().UnloadAll();

    // A manager of its own, outside any scene, so SetPlayerPrefs can be called directly after the
    // stored locale has been cleared.
    DataManager other(Base());
    PlayerPrefsManager::SetLocale("");
    SystemLanguage::SetOverride("Italian");
    other.SetPlayerPrefs();
    EXPECT_EQ(PlayerPrefsManager::Locale(), "it");
}

TEST(DataManagerLanguage, CheckNeutralLocalesCountAsEnglish) {
    // Lifts the override, so that the environment decides. LC_ALL is used because it outranks the
    // other locale variables.
    SystemLanguage::SetOverride("");
    const char* saved = std::getenv("LC_ALL");
    // Copied because setenv may invalidate the text getenv points at. Afterwards the pointer
    // serves just to tell whether the variable existed, so that an unset one is removed again and
    // not left set to an empty text.
    const std::string keep = saved ? saved : "";
    struct Case {
        const char* value;
        const char* language;
    };
    for (const Case& c :
         {Case{"C", "English"}, Case{"C.UTF-8", "English"}, Case{"POSIX", "English"},
          Case{"it_IT.UTF-8", "Italian"}, Case{"de_DE.UTF-8", "German"}}) {
        ::setenv("LC_ALL", c.value, 1);
        EXPECT_EQ(DataManager::DeviceLanguage(), c.language) << c.value;
    }
    if (saved) {
        ::setenv("LC_ALL", keep.c_str(), 1);
    } else {
        ::unsetenv("LC_ALL");
    }
}

// The first configuration held wins: after 7 and then 9, the value stays 7. The holders are
// static, so they are emptied before and after, which keeps other tests from seeing the value.
TEST(DataManagerHolders, CheckHeldFilesAreNeverReplaced) {
    DataManager::ForgetAppData();
    Quorvell::Data::GameData first;
    first.main.moneyAtStart = 7;
    DataManager::HoldGameData(first);
    Quorvell::Data::GameData second;
    second.main.moneyAtStart = 9;
    DataManager::HoldGameData(second);
    EXPECT_EQ(DataManager::GameData.main.moneyAtStart, 7);
    // A base address with or without a trailing slash must give exactly one slash before the file
    // name.
    EXPECT_EQ(DataManager::JoinUrl("file:///a/b/", "data.json"), "file:///a/b/data.json");
    EXPECT_EQ(DataManager::JoinUrl("https://x.y/cfg", "data.json"), "https://x.y/cfg/data.json");
    DataManager::ForgetAppData();
}

}  // namespace
