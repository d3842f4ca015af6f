#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/bonus_data.h"
#include "game/data/date_time.h"
#include "game/data/game_data.h"
#include "game/data/level_data.h"
#include "game/data/localization_data.h"
#include "game/sim/pointer_script.h"
#include "game/sim/sim_options.h"

/// Everything one headless mission needs: the level, the configuration, how the player
/// plays it, and how the run is timed and pictured.
struct MissionSetup {
    Quorvell::Data::LevelData level;                ///< the level, as it is stored
    Quorvell::Data::GameData gameData;              ///< the configuration (data.json)
    Quorvell::Data::LocalizationData localization;  ///< the texts (localization.json)
    std::filesystem::path contentDir;               ///< where sprites are read from
    std::vector<SimRoute> routes;                   ///< one drawn route per ship, in order
    std::vector<PointerStep> script;                ///< or timed pointer events
    std::uint32_t seed = 1;                         ///< the random numbers' seed
    int fps = 60;                                   ///< frames per second of game time
    double maxSeconds = 300.0;                      ///< when the run gives up
    bool fromEditor = false;                        ///< a test flight from the editor
    int trainingsCompleted = -1;                    ///< trainings done (-1: all of them)
    int training = 0;  ///< above 0: play this training level of `trainingLevels` instead
    std::vector<Quorvell::Data::LevelData> trainingLevels;  ///< the training levels to store
    std::optional<double> messagesAuto;      ///< seconds after which a message's next is pressed
    std::filesystem::path dataDir;           ///< "" = a fresh temporary folder
    std::vector<SimScreenshot> screenshots;  ///< pictures to save
    bool draw = false;                       ///< draw frames even without screenshots
    std::string serverUrl;  ///< a game server to play on ("" = a local store in the data folder)
    int levelId = 0;        ///< above 0: play the server's level of this number instead
    int width = 540;        ///< the screen's width in pixels
    int height = 960;       ///< the screen's height in pixels
    std::string language;   ///< the texts' language ("" = the stored one)
    nlohmann::json user;    ///< fields of the player's record to seed (null: none)
    std::optional<std::vector<Quorvell::Data::BonusData>> bonuses;  ///< bonuses to equip
    std::string scene = "Mission";                ///< the scene the run opens ("Mission" or "Main")
    std::optional<Quorvell::Data::DateTime> now;  ///< the instant the game's clock starts at
    bool followScenes = false;                    ///< go on across scene changes, reporting each
    std::vector<SimReadRequest> reads;            ///< labels to copy into the report
    bool hasLevel = true;  ///< false: no level is stored (a run that opens the main screen)
};
