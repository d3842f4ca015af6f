// Two players on one game server on loopback, each with a data folder of their own: the first
// builds a level, lands it in a test flight, publishes it with a title (the server replays the
// recorded landing before it takes the level) and finds it among their levels; the second
// presses play, draws that level at random and plays it (built when the server is).
#ifdef QUORVELL_WITH_SERVER

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "editor_scenario.h"
#include "game/mission/game_manager.h"
#include "game/sim/editor_script.h"
#include "game/sim/mission_content.h"
#include "game/sim/mission_runner.h"
#include "mission_scenario.h"
#include "server/backend_server.h"
#include "server/server_options.h"
#include "services/docdb/replay_process_verifier.h"
#include "services/remote/remote_backend.h"
#include "services/settings/temp_folder.h"

namespace {

// From the waiting ship to the planet of a new level in the runners' window.
const SimRoute TO_THE_PLANET = {{0.0f, -4.0f}, {0.0f, 9.2f}};

TEST(SharedLevelTest, APlayerPublishesALevelAndAnotherDrawsItAndPlaysIt) {
    testing_support::TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "no-levels");
    server::ServerOptions options = server::ServerOptions::Parse({"--listen", "127.0.0.1:0"});
    options.configDir = MissionContent::BundledDir();
    options.levelsDir = folder.Path() / "no-levels";  // the published level is the only one
    options.store =
        server::StoreLocation::Parse("sqlite:" + (folder.Path() / "server.db").string());
    server::BackendServer backend(options, {},
                                  std::make_shared<services::ReplayProcessVerifier>(
                                      QUORVELL_SIM_BINARY, MissionContent::BundledDir()));
    const std::string url = "http://127.0.0.1:" + std::to_string(backend.Start());

    std::string author;
    {
        EditorSetup setup = editor_scenario::Setup();
        setup.serverUrl = url;
        setup.dataDir = folder.Path() / "author";
        EditorRunner runner(std::move(setup));
        const nlohmann::json report = runner.RunScript(EditorScript::Parse(R"([
            {"place": "switch", "at": [3, -1]},
            {"test-flight": true, "max-seconds": 30},
            {"publish": "Shared skies"},
            {"list-levels": true}])"),
                                                       {TO_THE_PLANET});
        const nlohmann::json& published = report["steps"][2];
        ASSERT_EQ(published["published"], true) << published.dump();
        EXPECT_EQ(published["number"], 1);
        EXPECT_EQ(published["proofKept"], true);
        const nlohmann::json& mine = report["steps"][3]["levels"];
        ASSERT_EQ(mine.size(), 1u) << mine.dump();
        EXPECT_EQ(mine[0]["title"], "Shared skies");
        author = published.dump();
    }

    MissionSetup setup = scenario::Setup({});
    MissionContent::DownloadConfiguration(services::RemoteBackend::ConfigBase(url), setup);
    setup.serverUrl = url;
    setup.dataDir = folder.Path() / "player";
    setup.scene = "Main";
    setup.followScenes = true;
    setup.hasLevel = false;
    setup.routes.assign(static_cast<size_t>(setup.gameData.mission.landings), TO_THE_PLANET);
    MissionRunner runner(std::move(setup));
    ASSERT_TRUE(
        runner.StepUntil([&runner] { return runner.Tap("Main Canvas/Play Button"); }, 10.0));
    ASSERT_TRUE(runner.StepUntil([&runner] { return runner.SceneName() == "Mission"; }, 20.0));
    EXPECT_EQ(GameManager::LevelData.title, "Shared skies") << author;
    EXPECT_EQ(GameManager::LevelData.id, 1);
    const SimReport played = runner.Run();
    EXPECT_EQ(played.outcome, "completed");
    EXPECT_GT(played.landings, 0);
    EXPECT_EQ(played.winnings, 1) << "the win counts on the published level";
    backend.Stop();
}

}  // namespace

#endif  // QUORVELL_WITH_SERVER
