// Missions played on the real game server, started in this process on loopback: each run signs
// in as a player of its own, makes the player's record on the server, and counts its result on
// the server's level, so two players of one level both count (built when the server is).
#ifdef QUORVELL_WITH_SERVER

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/mission/game_manager.h"
#include "game/sim/mission_content.h"
#include "mission_scenario.h"
#include "server/backend_server.h"
#include "server/server_options.h"
#include "services/remote/remote_backend.h"
#include "services/settings/temp_folder.h"

namespace {

// "Watchful Moon" as the server numbers the bundled levels.
constexpr int WATCHFUL_MOON = 9;
// Through the switch that turns the sentinel off: a landing.
const SimRoute PAST_THE_SWITCH = {{3.2f, -4.0f}, {-1.5f, -1.0f}, {-1.5f, 3.5f}, {0.0f, 5.0f}};
// Straight at the planet, into the sentinel's view: a loss.
const SimRoute INTO_THE_SIGHT = {{0.0f, 5.0f}};

class BackendLevelCountsTest : public ::testing::Test {
protected:
    void SetUp() override {
        server::ServerOptions options = server::ServerOptions::Parse({"--listen", "127.0.0.1:0"});
        options.configDir = MissionContent::BundledDir();
        options.levelsDir = MissionContent::BundledDir() / "levels";
        options.store =
            server::StoreLocation::Parse("sqlite:" + (folder.Path() / "server.db").string());
        backend = std::make_unique<server::BackendServer>(options);
        url = "http://127.0.0.1:" + std::to_string(backend->Start());
    }
    void TearDown() override { backend->Stop(); }

    // A run on the server with its configuration, every ship flying `route`, its player kept
    // in `dataDir` ("" for a new player each time).
    MissionSetup OnServer(const SimRoute& route, const std::filesystem::path& dataDir = {}) {
        MissionSetup setup = scenario::Setup({});
        MissionContent::DownloadConfiguration(services::RemoteBackend::ConfigBase(url), setup);
        setup.serverUrl = url;
        setup.dataDir = dataDir;
        setup.routes.assign(static_cast<size_t>(setup.gameData.mission.landings), route);
        return setup;
    }

    testing_support::TempFolder folder;
    std::unique_ptr<server::BackendServer> backend;
    std::string url;
};

TEST_F(BackendLevelCountsTest, CheckTwoPlayersOfOneLevelBothCountOnTheServer) {
    // The winner plays the server's level by its number and keeps their sign-in.
    const std::filesystem::path winnerDir = folder.Path() / "winner";
    MissionSetup winnerSetup = OnServer(PAST_THE_SWITCH, winnerDir);
    winnerSetup.levelId = WATCHFUL_MOON;
    SimReport won;
    {
        MissionRunner runner(std::move(winnerSetup));
        EXPECT_EQ(GameManager::LevelData.title, "Watchful Moon");
        won = runner.Run();
    }
    EXPECT_EQ(won.outcome, "completed");
    EXPECT_GT(won.landings, 0);
    EXPECT_EQ(won.levelId, WATCHFUL_MOON);
    EXPECT_EQ(won.winnings, 1);
    EXPECT_EQ(won.fails, 0);
    EXPECT_FALSE(won.playerId.empty());
    EXPECT_GT(won.gainMoney, 0);

    // The loser plays the level's file carrying the server's number.
    Quorvell::Data::LevelData file = MissionContent::LoadLevel(MissionContent::BundledDir() /
                                                               "levels" / "published" / "009.json");
    file.id = WATCHFUL_MOON;
    MissionSetup loserSetup = OnServer(INTO_THE_SIGHT);
    loserSetup.level = file;
    const SimReport lost = MissionRunner(std::move(loserSetup)).Run();
    EXPECT_EQ(lost.outcome, "failed");
    EXPECT_EQ(lost.landings, 0);
    EXPECT_EQ(lost.levelId, WATCHFUL_MOON);
    EXPECT_EQ(lost.winnings, 1) << "the winner's count stays";
    EXPECT_EQ(lost.fails, 1);
    EXPECT_FALSE(lost.playerId.empty());
    EXPECT_NE(lost.playerId, won.playerId) << "each run without a kept sign-in is a new player";

    // The winner comes back with the kept sign-in: the record made on the server holds the
    // reward of the first mission.
    MissionSetup again = OnServer(PAST_THE_SWITCH, winnerDir);
    again.levelId = WATCHFUL_MOON;
    again.maxSeconds = 0.5;
    const SimReport back = MissionRunner(std::move(again)).Run();
    EXPECT_EQ(back.outcome, "running");
    EXPECT_EQ(back.playerId, won.playerId);
    EXPECT_EQ(back.moneyTotal, won.moneyTotal);
    EXPECT_EQ(back.medalsTotal, won.medalsTotal);
    EXPECT_EQ(back.winnings, 1);
    EXPECT_EQ(back.fails, 1);
}

TEST_F(BackendLevelCountsTest, CheckALevelTheServerDoesNotHaveIsRefusedOrCountedNowhere) {
    MissionSetup missing = OnServer(INTO_THE_SIGHT);
    missing.levelId = 999;
    try {
        MissionRunner runner(std::move(missing));
        ADD_FAILURE() << "a level the server does not have was played";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("has no level 999"), std::string::npos) << e.what();
    }

    // A file without a number of the server is played, and its result counts on no level.
    MissionSetup unnumbered = OnServer(scenario::RouteToPlanet());
    unnumbered.level = scenario::Level();
    unnumbered.level.id = 0;
    const SimReport report = MissionRunner(std::move(unnumbered)).Run();
    EXPECT_EQ(report.outcome, "completed");
    EXPECT_EQ(report.levelId, 0);
    EXPECT_EQ(report.winnings, 0);
    EXPECT_EQ(report.fails, 0);
}

}  // namespace

#endif  // QUORVELL_WITH_SERVER
