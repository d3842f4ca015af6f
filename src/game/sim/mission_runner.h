#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/vec2.h"
#include "game/data/user_data.h"
#include "game/sim/mission_recorder.h"
#include "game/sim/mission_setup.h"
#include "game/sim/route_pilot.h"
#include "game/sim/sim_report.h"

namespace engine {
class Application;
class Camera;
}  // namespace engine

class ArrowsSpawner;
class GameManager;
class MissionStore;
class Spaceship;

/// Plays one mission of the real "Mission" scene headless: a signed-in player on a local
/// store in its own data folder (or on a game server), the level stored as a published level,
/// the configuration held as if downloaded, and the player's finger driven by routes or a
/// pointer script. Tests step it frame by frame and look inside; the command-line runner just
/// runs it to the end.
///
/// One runner at a time (it owns the process-wide application). Times are seconds since the
/// mission started, counted in frames of the fixed frame time (they keep running while the
/// game is paused).
class MissionRunner {
public:
    /// The message box's next button.
    static constexpr const char* NEXT_MESSAGE_PATH =
        "Mission Canvas/Message Box/Dialog/Next Button";
    /// The equip panel of the mission (no route is drawn while it is open).
    static constexpr const char* EQUIP_PANEL_PATH = "Mission Canvas/Equip Panel";
    /// The continue button of the first training's popup.
    static constexpr const char* CONTINUE_TRAINING_PATH =
        "Mission Canvas/Continue Training Popup/Panel/Continue Button";

    /// Sets everything up and loads the mission scene. Throws std::runtime_error naming
    /// what could not be set up.
    explicit MissionRunner(MissionSetup setup);
    /// Ends the application and the store; a temporary data folder is removed.
    ~MissionRunner();
    MissionRunner(const MissionRunner&) = delete;
    MissionRunner& operator=(const MissionRunner&) = delete;

    /// Runs one frame, with the pointer driven by the routes or the script first.
    void Step();
    /// Runs frames for `seconds` or until the run is finished.
    void StepSeconds(double seconds);
    /// Runs frames until `done()` holds, the run is finished or `seconds` have passed; true
    /// when `done()` held.
    bool StepUntil(const std::function<bool()>& done, double seconds);
    /// True once the mission is decided or the time is up.
    bool Finished() const;
    /// Runs to the end and reports. Pictures asked for after the mission is decided are taken
    /// as the field goes on, up to the time limit; the report is that of the decision.
    SimReport Run();
    /// What happened so far, with the player's and the level's stored totals.
    SimReport Report();

    /// Presses the pointer at a world position in the coming frame.
    void Press(engine::Vec2 world);
    /// Moves the pointer to a world position in the coming frame.
    void Move(engine::Vec2 world);
    /// Lets go of the pointer in the coming frame.
    void Release();
    /// Presses and lets go at a point of the screen (output pixels) in the coming frame, as a
    /// tap on a button does.
    void TapScreen(engine::Vec2 screenPixels);
    /// Taps the centre of the interface element at `path` in the running scene in the coming
    /// frame; false (and a "tap-missed" event) when there is no such element showing.
    bool Tap(const std::string& path);
    /// The same, but while a route is being drawn the tap waits until it is finished (one
    /// finger, as a player has); false when the element is not showing now.
    bool TapWhenFree(const std::string& path);
    /// The centre, in output pixels, of the interface element at `path` of the running scene
    /// while it shows; nothing otherwise.
    std::optional<engine::Vec2> ElementCentre(const std::string& path) const;
    /// The text of the label (or the button's caption) at `path` of the running scene while it
    /// shows; nothing otherwise.
    std::optional<std::string> LabelText(const std::string& path) const;
    /// The name of the running scene.
    const std::string& SceneName() const { return sceneName; }
    /// The player's record as it is stored now.
    Quorvell::Data::UserData StoredUser();

    /// Seconds since the mission started.
    double Seconds() const;
    /// Frames run.
    long long Frames() const { return frames; }
    /// The application (its world, input and renderer).
    engine::Application& App() { return *app; }
    /// The running mission's controller, or null.
    GameManager* Manager() const;
    /// The running scene's ship, or null.
    Spaceship* Ship() const;
    /// The running scene's arrow spawner, or null (found once per scene).
    ArrowsSpawner* Spawner() const;
    /// The running scene's camera, or null.
    engine::Camera* Camera() const;
    /// The moments recorded so far.
    const std::vector<SimEvent>& Events() const { return recorder->Events(); }
    /// The data folder in use.
    const std::filesystem::path& DataDir() const { return dataDir; }

private:
    void PushPointer(engine::PointerPhase phase, engine::Vec2 world);
    void DrivePointer();
    bool AdvanceMessages();
    void TakeScreenshots(bool all);
    void SeedUser();
    void AwaitSavedResult();
    void StepFrame(bool drivePointer);
    bool ShotsPending() const;
    void NoteScene();
    void TakeReads();

    MissionSetup setup;
    std::filesystem::path dataDir;
    bool temporaryDataDir = false;
    std::unique_ptr<engine::Application> app;
    std::unique_ptr<MissionStore> store;
    std::unique_ptr<MissionRecorder> recorder;
    RoutePilot pilot;
    mutable engine::Handle<ArrowsSpawner> spawner;  // empties with its scene
    size_t nextScriptStep = 0;
    std::vector<bool> shotsTaken;
    std::vector<bool> readsTaken;
    std::vector<SimRead> reads;
    std::string sceneName;   // the running scene, as last seen
    bool sceneLeft = false;  // the scene the run opened has given way to another
    long long frames = 0;
    std::vector<std::string> pendingTaps;     // taps waiting for the route being drawn
    std::optional<double> messageShownSince;  // when the element to press next showed
    std::string messagePath;                  // that element
    uint64_t decidedManager = 0;              // the controller that was running undecided
    int decidedLandings = 0;                  // its landings
    double wallSeconds = 0.0;
};
