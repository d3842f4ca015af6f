#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/vec2.h"
#include "engine/input/pointer_event.h"
#include "game/data/game_data.h"
#include "game/data/level_data.h"
#include "game/data/localization_data.h"
#include "game/sim/editor_script.h"
#include "game/sim/sim_options.h"
#include "game/sim/sim_report.h"

namespace engine {
class Application;
class Button;
class Component;
}  // namespace engine

class EditorManager;
class EditorObject;
class MissionStore;
class ObjectControlPanel;
class PathPoint;

/// What one headless editor session needs.
struct EditorSetup {
    Quorvell::Data::GameData gameData;               ///< the configuration (data.json)
    Quorvell::Data::LocalizationData localization;   ///< the texts (localization.json)
    std::optional<Quorvell::Data::LevelData> level;  ///< a stored level to edit, or a new one
    std::filesystem::path contentDir;                ///< where sprites are read from
    std::string language = "en";                     ///< the display language
    int width = 540;                                 ///< output width, pixels
    int height = 960;                                ///< output height, pixels
    bool draw = false;                               ///< draw frames (pictures)
    int money = -1;                                  ///< the player's money (-1: as created)
    bool tutorial = false;              ///< show the editor tutorial (else it counts as seen)
    bool admin = false;                 ///< the player is an administrator
    std::string serverUrl;              ///< a game server to publish on ("" = a local store)
    std::filesystem::path dataDir;      ///< the player's data folder ("" = a fresh one, removed)
    std::filesystem::path proofRunner;  ///< replays proofs of the local store ("" = no check)
};

/// Runs the real "Editor" scene headless with a signed-in player on a local store in a
/// temporary folder, and drives it as a player does: the pointer drags palette entries onto
/// the field, presses objects and their buttons. Positions are world units unless named
/// screen. One runner at a time (it owns the process-wide application).
class EditorRunner {
public:
    /// Sets everything up and opens the editor. Throws std::runtime_error naming what failed.
    explicit EditorRunner(EditorSetup setup);
    ~EditorRunner();
    EditorRunner(const EditorRunner&) = delete;
    EditorRunner& operator=(const EditorRunner&) = delete;

    /// Runs `count` frames.
    void Frames(int count);
    /// The scene's editor controller (throws when the editor is not open).
    EditorManager& Manager() const;
    /// The application.
    engine::Application& App() { return *app; }

    /// The palette entry of `type`, or null.
    EditorObject* Entry(const std::string& type) const;
    /// Drags the palette entry of `type` to `world`; the copy made, or null when none was.
    EditorObject* Place(const std::string& type, engine::Vec2 world);
    /// Drags a placed object or a path point (or whatever is at its screen point) to `world`.
    void Drag(const engine::Component& obj, engine::Vec2 world);
    /// Presses and lets go on a placed object.
    void Select(const EditorObject& obj);
    /// Selects the object and presses its rotate button `times` times.
    void Rotate(EditorObject& obj, int times = 1);
    /// Selects the object and presses its remove button.
    void Remove(EditorObject& obj);
    /// Opens the path of the object and presses add point; the point made, or null.
    PathPoint* AddPathPoint(EditorObject& obj);
    /// Opens the memory shop and presses buy; true when a unit was bought.
    bool BuyMemory();
    /// Opens the object's control panel with its edit button (unless open for it) and sets
    /// group `field` to `values` (one per control: text, number, true/false, option text).
    /// Throws std::runtime_error naming what the panel does not take.
    void SetField(EditorObject& obj, int field, const std::vector<std::string>& values);
    /// Presses the open control panel's confirm button; false when no panel is open.
    bool ConfirmPanel();
    /// Presses the editor tutorial's button; false when no tutorial panel shows.
    bool TutorialNext();
    /// The control panel: open or not, its object, and each shown group's values.
    nlohmann::json PanelReport() const;
    /// The tutorial: shown or not, its counter and its text's key.
    nlohmann::json TutorialReport() const;
    /// Taps a button where it is on the screen.
    void Tap(const engine::Button& button);
    /// Taps a screen point, pixels.
    void TapScreen(engine::Vec2 pixels);
    /// The button called `name` under the editor's canvas (a path such as "Actions/Path").
    engine::Button* FindButton(const std::string& path) const;

    /// Presses test flight and flies the level in the mission scene, an editor run, drawing
    /// `routes` as the mission runner does, until the mission is decided or `maxSeconds` have
    /// passed; what happened in it. Throws std::runtime_error when the mission does not open.
    SimReport TestFlight(const std::vector<SimRoute>& routes, double maxSeconds);
    /// Makes the next test flights end at their first landing, with the publishing panels up.
    void StopFlightsAtLanding(bool stop) { stopAtLanding = stop; }
    /// From a test flight: the pause menu's editor button, then the editor open again. Throws
    /// std::runtime_error when the editor does not open.
    void BackToEditor();
    /// True while the mission scene is the running one.
    bool InMission() const;
    /// Runs `steps` in order (a test flight without routes flies `routes`) and reports: the
    /// editor's report with, per step, what it did ("steps"). Throws std::runtime_error naming
    /// the step when it names an object that is not there.
    nlohmann::json RunScript(const std::vector<EditorStep>& steps,
                             const std::vector<SimRoute>& routes);

    /// From the panels a test flight's landing opened: publishes with `title` (and the
    /// training toggle), waits for the answer and reports it; the editor opens again.
    nlohmann::json Publish(const std::string& title, bool training);
    /// Presses delete and confirms; what was shown and where the editor went.
    nlohmann::json Delete();
    /// The player's own levels as the main screen lists them, newest change first.
    nlohmann::json ListLevels();
    /// The freed level numbers ("deletedLevels"), oldest first.
    nlohmann::json FreedNumbers();

    /// The level as placed now.
    Quorvell::Data::LevelData BuiltLevel() const;
    /// Palette, ids, memory, both lists and the built level.
    nlohmann::json Report() const;
    /// Saves a picture of the screen; false when it cannot be written.
    bool Screenshot(const std::string& pngPath);

    /// The screen point of a world position, pixels.
    engine::Vec2 ToScreen(engine::Vec2 world) const;

private:
    void Pointer(engine::PointerPhase phase, engine::Vec2 pixels);
    void DragScreen(engine::Vec2 from, engine::Vec2 to);
    void PressButtonOf(EditorObject& obj, int index);
    bool RunFramesUntil(const std::function<bool()>& done, int frames);
    bool TapPath(const std::string& path);
    nlohmann::json RunStep(const EditorStep& step, const std::vector<SimRoute>& routes);
    EditorObject& ObjectOf(const EditorStep& step) const;
    ObjectControlPanel* Panel() const;
    nlohmann::json RunPanelStep(const EditorStep& step);

    EditorSetup setup;
    std::filesystem::path dataDir;
    bool temporaryDataDir = true;
    bool stopAtLanding = false;  // the test flight ends at its first landing (a publish follows)
    std::unique_ptr<engine::Application> app;
    std::unique_ptr<MissionStore> store;
};
