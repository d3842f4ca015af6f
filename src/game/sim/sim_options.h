#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/vec2.h"
#include "game/data/bonus_data.h"
#include "game/sim/pointer_script.h"

/// A route drawn by the headless runner: points in world units, flown in order.
using SimRoute = std::vector<engine::Vec2>;

/// A picture of the field to save at a moment of the run.
struct SimScreenshot {
    double seconds = 0.0;  ///< seconds since the mission started
    std::string file;      ///< where the PNG goes
};

/// A label to copy into the report at a moment of the run.
struct SimReadRequest {
    double seconds = 0.0;  ///< seconds since the run started
    std::string path;      ///< the element's path in the scene ("Main Canvas/Top Bar/...")
};

/// What one headless mission run is asked to do, as the command line gave it.
struct SimOptions {
    /// Seconds a message shows before --messages auto presses its next button.
    static constexpr double DEFAULT_MESSAGE_SECONDS = 0.5;

    std::string levelFile;                   ///< --level: the level document (required)
    std::string contentDir;                  ///< --content: configuration folder ("" = bundled)
    std::vector<SimRoute> routes;            ///< --route, one per ship, in order
    std::string scriptFile;                  ///< --script: timed pointer events instead of routes
    std::uint32_t seed = 1;                  ///< --seed: the random numbers' seed
    int fps = 60;                            ///< --fps: frames per second of game time
    double maxSeconds = 300.0;               ///< --max-seconds: when a run gives up
    bool fromEditor = false;                 ///< --from-editor: a test flight from the editor
    int trainingsCompleted = -1;             ///< --trainings-completed (-1: all of them)
    int training = 0;                        ///< --training: the training level to play (0: none)
    std::optional<double> messagesAuto;      ///< --messages auto[:S]: seconds per message
    std::vector<SimScreenshot> screenshots;  ///< --screenshot, in the order given
    std::string reportFile;                  ///< --report ("" = standard output)
    std::string dataDir;                     ///< --data-dir ("" = a fresh temporary folder)
    std::string backendUrl;  ///< --backend: the game server, checked, without a trailing slash
    int levelId = 0;         ///< --level-id: the server's level to play (0: the --level file)
    int width = 540;         ///< --window WxH: the picture's width in pixels
    int height = 960;        ///< --window WxH: the picture's height in pixels
    std::string language;    ///< --language: the texts' language ("" = the player's stored one)
    std::string userFile;    ///< --user: fields of the player's record to seed ("" = none)
    std::optional<std::vector<Quorvell::Data::BonusData>> bonuses;  ///< --bonuses
    std::string scene = "Mission";      ///< --scene: the scene the run opens
    std::string now;                    ///< --now: the instant the game's clock starts at ("")
    bool followScenes = false;          ///< --follow-scenes: go on across scene changes
    std::vector<SimReadRequest> reads;  ///< --read, in order
    std::string editLevelFile;          ///< --edit-level: a stored level to edit ("" = new)
    std::string editorScriptFile;       ///< --editor-script: the editor's steps (Editor)
    bool admin = false;                 ///< --admin: the editor's player is an administrator
    bool replay = false;                ///< --replay: replay the level's recorded landing
    bool help = false;                  ///< --help
};

/// Reads the runner's command line. Each option is one row of a table, so a new option is
/// one more row (see sim_options.cpp).
class SimCommandLine {
public:
    /// The options of `args` (without the program name), or nothing with `error` telling
    /// what was wrong.
    static std::optional<SimOptions> Parse(const std::vector<std::string>& args,
                                           std::string& error);
    /// Everything a new user needs to know, for --help.
    static std::string HelpText(const std::string& program);
    /// Reads a route "x1,y1 x2,y2 ..." (world units); false with `error` when it is not one.
    static bool ParseRoute(const std::string& text, SimRoute& route, std::string& error);
    /// Reads a screenshot request "SECONDS:FILE.png"; false with `error` when it is not one.
    static bool ParseScreenshot(const std::string& text, SimScreenshot& shot, std::string& error);
    /// Reads a label request "SECONDS:PATH"; false with `error` when it is not one.
    static bool ParseRead(const std::string& text, SimReadRequest& read, std::string& error);
    /// False with `error` when `routes` are given with a script that moves the pointer: only a
    /// script of tap steps may go with routes.
    static bool CheckRoutesAndScript(const std::vector<SimRoute>& routes,
                                     const std::vector<PointerStep>& script, std::string& error);
    /// Reads "auto" or "auto:SECONDS" of --messages; false with `error` when it is neither.
    static bool ParseMessages(const std::string& text, double& seconds, std::string& error);
    /// Reads equipped bonuses "cannon=2,barrier=1"; false with `error` when they are not.
    static bool ParseBonuses(const std::string& text,
                             std::vector<Quorvell::Data::BonusData>& bonuses, std::string& error);
};
