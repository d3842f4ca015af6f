/*
 * Drives the level editor without a window by feeding pointer events and frames to the
 * application, then reads the outcome from the live scene. The constructor prepares process-wide
 * data, the application and the store, and leaves the editor open; RunScript then runs its steps
 * in order and ends with a report. Placing, selecting and pressing are taps and drags at computed
 * screen positions, so success is judged by comparing state before and after. A test flight moves
 * to the mission scene and BackToEditor returns from it. The level and the user are static state,
 * so two runners alive at once would overwrite each other's data.
 */
#include "game/sim/editor_runner.h"

#include <unistd.h>

#include <atomic>
#include <stdexcept>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/auth/auth_manager.h"
#include "game/core/const.h"
#include "game/core/data_manager.h"
#include "game/core/player_prefs_manager.h"
#include "game/core/scene_change.h"
#include "game/core/utils.h"
#include "game/editor/add_memory_panel.h"
#include "game/editor/editor_manager.h"
#include "game/editor/editor_object.h"
#include "game/editor/memory_controller.h"
#include "game/editor/panel/number_text.h"
#include "game/editor/panel/object_control_panel.h"
#include "game/editor/path_point.h"
#include "game/editor/tutorial/editor_tutorial_sequence.h"

#include "game/editor/publish/editor_levels_manager.h"
#include "game/editor/publish/level_publisher.h"
#include "game/editor/publish/level_slot.h"
#include "game/editor/ui_path_manager.h"
#include "game/mission/arrows_spawner.h"
#include "game/mission/fuel_controller.h"
#include "game/mission/game_manager.h"
#include "game/mission/spaceship.h"
#include "game/scenes/editor/control_panel_builder.h"
#include "game/scenes/editor/editor_scene.h"
#include "game/scenes/editor/tutorial_builder.h"
#include "game/scenes/mission/mission_scene.h"
#include "game/sim/mission_recorder.h"
#include "game/sim/mission_store.h"
#include "game/sim/route_pilot.h"
#include "services/common/bundled_files.h"
#include "services/docdb/document_store.h"
#include "services/docdb/replay_process_verifier.h"
#include "services/settings/settings_store.h"

namespace {

// Pointer movements of a drag; each is one frame.
constexpr int DRAG_STEPS = 8;
// Frames a scene change may take (the loading runs over frames).
constexpr int SCENE_CHANGE_FRAMES = 600;
// Two kinds of path are used here. Those starting with "Mission Canvas" are looked up from the
// scene's roots by TapPath. Those starting with "Actions" or "Delete Panel" are relative to the
// "Editor Canvas" root, which FindButton supplies.
constexpr const char* PAUSE_BUTTON = "Mission Canvas/Top Bar/Pause Button";
constexpr const char* PAUSE_EDITOR_BUTTON = "Mission Canvas/Pause Menu/Panel/Buttons/Editor";
constexpr const char* TEST_FLIGHT_BUTTON = "Actions/Test flight";
constexpr const char* PUBLISH_OFFER_BUTTON = "Mission Canvas/Publish Panel/Panel/Publish Button";
constexpr const char* TITLE_PANEL = "Mission Canvas/Title Panel/Panel";
// BackToEditor tries these in order and skips the hidden ones, so the result notices are closed
// before the title and offer panels.
constexpr const char* PUBLISH_CLOSE_BUTTONS[] = {
    "Mission Canvas/Published Panel/Panel/OK Button",
    "Mission Canvas/Publish Failed Panel/Panel/OK Button",
    "Mission Canvas/Publish Denied Panel/Panel/OK Button",
    "Mission Canvas/Title Panel/Panel/Cancel Button",
    "Mission Canvas/Publish Panel/Panel/Later Button"};
constexpr const char* DELETE_BUTTON = "Actions/Delete";
constexpr const char* DELETE_PANEL = "Delete Panel/Panel";

// The process id and the counter keep runners apart, both within one process and between parallel
// ones: process 4711 gets names ending in -4711-0, then -4711-1. Old contents are removed because
// a process id can come round again after an earlier run left files behind. The folder itself is
// created by the constructor.
std::filesystem::path FreshFolder() {
    static std::atomic<int> counter{0};
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("quorvell-editor-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(folder);
    return folder;
}

// An object without a RectTransform gives the origin, so a tap or drag aimed at it goes to pixel
// (0, 0).
engine::Vec2 ScreenOf(const engine::GameObject& object) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    return rect != nullptr ? rect->ScreenPosition() : engine::Vec2{};
}

// The middle of an element on the screen (its pivot may sit on an edge).
engine::Vec2 MiddleOf(const engine::GameObject& object) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        return {};
    }
    // A box at x 100 with a width of 60 gives 130, wherever the pivot is.
    const engine::PixelRect box = rect->ScreenRect();
    return {box.x + box.width * 0.5f, box.y + box.height * 0.5f};
}

// A missing dropdown gives an empty array, so the report keeps the same keys either way.
nlohmann::json Options(const engine::Dropdown* list) {
    nlohmann::json options = nlohmann::json::array();
    if (list != nullptr) {
        for (const engine::DropdownOption& option : list->Options()) {
            options.push_back(option.text);
        }
    }
    return options;
}

}  // namespace

// The order of the blocks matters: data and preferences are in place before the application is
// built, the user is signed in before the profile is adjusted, and the level is set before the
// editor scene loads. Throws when that scene cannot be loaded.
EditorRunner::EditorRunner(EditorSetup given) : setup(std::move(given)) {
    // Remembered for the destructor, which deletes only a folder made here and leaves a folder
    // named in the setup with its files.
    temporaryDataDir = setup.dataDir.empty();
    dataDir = temporaryDataDir ? FreshFolder() : setup.dataDir;
    std::filesystem::create_directories(dataDir);
    // Comes ahead of the two Hold calls; in the other order it could drop what they have just put
    // in place.
    DataManager::ForgetAppData();
    DataManager::HoldGameData(setup.gameData);
    DataManager::HoldLocalization(setup.localization);
    PlayerPrefsManager::SetStore(std::make_shared<services::SettingsStore>(dataDir));
    PlayerPrefsManager::SetLocale(setup.language);
    PlayerPrefsManager::SetTrainingsCompleted(Utils::GetTrainingsTotal());
    // Storing the game data's own version marks the tutorial as already seen, while 0 stands for
    // one that was not seen yet.
    PlayerPrefsManager::SetEditorTutorialVersion(
        setup.tutorial ? 0 : setup.gameData.editor.tutorialVersion);

    engine::ApplicationOptions options;
    options.headless = true;
    options.offscreen = true;
    options.width = setup.width;
    options.height = setup.height;
    // Frames advance by a fixed time whatever the speed of the machine, so runs are repeatable:
    // 600 frames are 10 seconds of game time.
    options.headlessFrameTime = 1.0f / 60.0f;
    app = std::make_unique<engine::Application>(options);
    app->Render().SetDrawsFrames(setup.draw);
    app->Render().Sprites().SetContentRoot(
        setup.contentDir.empty() ? services::BundledFiles::ContentDir() : setup.contentDir);
    store = std::make_unique<MissionStore>(setup.serverUrl, dataDir);
    if (!setup.proofRunner.empty()) {
        store->SetProofVerifier(
            std::make_shared<services::ReplayProcessVerifier>(setup.proofRunner, setup.contentDir));
    }
    // Signing in comes before the changes to the current user below, since loading the profile
    // afterwards could overwrite them.
    store->SignIn();
    // A negative amount keeps the money of the signed-in profile. Zero is a real setting and gives
    // a player who can buy nothing.
    if (setup.money >= 0) {
        AuthManager::CurrentUser.moneyTotal = setup.money;
    }
    if (setup.admin) {
        AuthManager::CurrentUser.role = Quorvell::Data::Roles::Admin;
        // Setting the role changes only the copy in memory; saving brings the stored user in line
        // with it.
        store->SaveUser();
    }
    // These statics hand the level over to the editor scene, so they have to be filled before
    // LoadSceneNow below. The reference is cleared because it could still point at the level of an
    // earlier runner.
    EditorManager::EditorLevelData = setup.level;
    EditorManager::LevelRef.reset();
    EditorScene::Register(app->GetWorld());
    MissionScene::Register(app->GetWorld());
    // An empty main scene is enough: it gives the editor somewhere to go when it is left, and
    // Delete reopens the editor from there.
    app->GetWorld().Scenes().RegisterScene(std::string(Const::SceneName(Const::Scene::Main)),
                                           [](engine::SceneBuild&) {});
    if (!app->GetWorld().Scenes().LoadSceneNow(EditorScene::NAME)) {
        throw std::runtime_error("the editor scene could not be loaded");
    }
    // Gives the freshly loaded scene two frames to settle before positions are read from it for
    // the first tap.
    Frames(2);
}

// The application goes first, so its scenes are torn down while the store still exists. Clearing
// the statics keeps this level from reaching the next runner. The folder is removed last, once the
// store is gone, and with an error code in place of an exception, because a destructor must not
// throw.
EditorRunner::~EditorRunner() {
    app.reset();
    store.reset();
    EditorManager::EditorLevelData.reset();
    EditorManager::LevelRef.reset();
    if (temporaryDataDir) {
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }
}

void EditorRunner::Frames(int count) {
    app->RunFrames(count);
}

// Looks the manager up on each call, because changing scenes replaces it: a reference held across
// a test flight or a deletion would dangle. Throws in a scene without an editor, which is how
// editor steps fail while a mission is still open.
EditorManager& EditorRunner::Manager() const {
    engine::Scene* scene = app->GetWorld().Scenes().ActiveScene();
    EditorManager* manager =
        scene != nullptr ? scene->FindObjectOfType<EditorManager>(true) : nullptr;
    if (manager == nullptr) {
        throw std::runtime_error("the editor is not open");
    }
    return *manager;
}

// Null means that the palette has no such type; RunStep turns that into a message listing the
// types it does have.
EditorObject* EditorRunner::Entry(const std::string& type) const {
    for (EditorObject* entry : Manager().Palette()) {
        if (entry->objectType == type) {
            return entry;
        }
    }
    return nullptr;
}

// Depends on the camera as it is at this moment, so convert right before the event is pushed.
// Without a main camera the point comes back unchanged.
engine::Vec2 EditorRunner::ToScreen(engine::Vec2 world) const {
    engine::Camera* camera = engine::Camera::Main();
    return camera != nullptr ? camera->WorldToScreenPoint({world.x, world.y, 0.0f}) : world;
}

// Each event gets a frame of its own, so the interface sees press, movement and release one after
// the other. A tap therefore takes two frames.
void EditorRunner::Pointer(engine::PointerPhase phase, engine::Vec2 pixels) {
    app->Input().Push({phase, pixels, 0});
    app->RunFrame();
}

// Takes 10 frames: a press, 8 moves and a release. Going from x 100 to x 180, the moves land on
// 110, 120 and so on up to 180. The last move already reaches the target, so the release adds no
// jump.
void EditorRunner::DragScreen(engine::Vec2 from, engine::Vec2 to) {
    Pointer(engine::PointerPhase::Down, from);
    for (int i = 1; i <= DRAG_STEPS; ++i) {
        const float t = static_cast<float>(i) / DRAG_STEPS;
        Pointer(engine::PointerPhase::Move,
                {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    Pointer(engine::PointerPhase::Up, to);
}

void EditorRunner::TapScreen(engine::Vec2 pixels) {
    Pointer(engine::PointerPhase::Down, pixels);
    Pointer(engine::PointerPhase::Up, pixels);
}

// Sends the tap without asking whether the button is shown; callers for which that matters test
// ActiveInHierarchy first. As with a real pointer, a panel lying over the button can take the tap.
void EditorRunner::Tap(const engine::Button& button) {
    TapScreen(MiddleOf(button.GetGameObject()));
}

// Drags a palette entry to a world point and tells from the number of placed objects whether the
// editor accepted the drop. Null stands for both an unknown type and a refused drop.
EditorObject* EditorRunner::Place(const std::string& type, engine::Vec2 world) {
    EditorObject* entry = Entry(type);
    if (entry == nullptr) {
        return nullptr;
    }
    // The old count doubles as the index of the first new object. With 3 objects placed, a gate
    // and its twin land at 3 and 4, and the one at 3 is returned.
    const size_t before = Manager().editorObjects.size();
    engine::Handle<EditorObject> lastCopy = entry->editorObj;
    DragScreen(ScreenOf(entry->GetGameObject()), ToScreen(world));
    EditorManager& manager = Manager();
    if (manager.editorObjects.size() == before) {
        return nullptr;
    }
    // A gate registers its twin last: the gate is the first object the drag added.
    return manager.editorObjects[before];
}

// Serves placed objects and path points alike, since only the screen position of the component's
// object is needed. Whether the editor accepted the new position is not reported.
void EditorRunner::Drag(const engine::Component& obj, engine::Vec2 world) {
    DragScreen(ScreenOf(obj.GetGameObject()), ToScreen(world));
}

void EditorRunner::Select(const EditorObject& obj) {
    TapScreen(ScreenOf(obj.GetGameObject()));
}

// Selects the object if needed, then taps the button with this index. A button that is hidden or
// beyond the list is passed over silently, so a caller that depends on the press has to check its
// effect, as SetField does with the panel.
void EditorRunner::PressButtonOf(EditorObject& obj, int index) {
    if (EditorObject::Selected.Get() != &obj) {
        Select(obj);
    }
    const std::vector<engine::Button*>& buttons = obj.Buttons();
    if (index < static_cast<int>(buttons.size()) &&
        buttons[static_cast<size_t>(index)]->GetGameObject().ActiveInHierarchy()) {
        Tap(*buttons[static_cast<size_t>(index)]);
    }
}

// One press per turn, so the angle of a turn is up to the object. A count of zero presses nothing.
void EditorRunner::Rotate(EditorObject& obj, int times) {
    for (int i = 0; i < times; ++i) {
        PressButtonOf(obj, EditorObject::BUTTON_ROTATE);
    }
}

// Treat `obj` as gone once this returns: the press asks the editor to remove it, and the extra
// frame lets a deferred destruction finish.
void EditorRunner::Remove(EditorObject& obj) {
    PressButtonOf(obj, EditorObject::BUTTON_REMOVE);
    Frames(1);
}

// Looks only below the root named "Editor Canvas", so the path leaves the canvas out and the
// answer in the mission scene is null. An element without a Button component gives null too. The
// button found may be hidden, which is for the caller to check.
engine::Button* EditorRunner::FindButton(const std::string& path) const {
    engine::Scene* scene = app->GetWorld().Scenes().ActiveScene();
    for (const auto& root : scene->Roots()) {
        if (root->GetName() == "Editor Canvas") {
            if (engine::GameObject* found = root->Find(path)) {
                return found->GetComponent<engine::Button>();
            }
        }
    }
    return nullptr;
}

// Works in three stages: select the object, open the path tools for it, press the add button. A
// refusal leaves the number of points as it was and gives null. The new point is taken to be the
// last in the object's list.
PathPoint* EditorRunner::AddPathPoint(EditorObject& obj) {
    if (EditorObject::Selected.Get() != &obj) {
        Select(obj);
    }
    UIPathManager* paths = Manager().pathManager.Get();
    if (paths == nullptr) {
        return nullptr;
    }
    // Tools that are open for another object need the press as well, or the new point would not go
    // to `obj`.
    if (!paths->IsOpen() || paths->activeObj.Get() != &obj) {
        if (engine::Button* open = FindButton("Actions/Path")) {
            Tap(*open);
        }
    }
    const size_t before = obj.GetPathPoints().size();
    if (engine::Button* add = FindButton("Path Tools/Add Point")) {
        Tap(*add);
    }
    // The list is fetched again after the tap, because the one counted before is out of date. With
    // 2 points before and 3 now, the third is returned.
    std::vector<PathPoint*> points = obj.GetPathPoints();
    return points.size() > before ? points.back() : nullptr;
}

// A bigger budget is the only sign of success. When the purchase is refused, for lack of money or
// at the limit, Max() stays the same and the answer is false.
bool EditorRunner::BuyMemory() {
    MemoryController* memory = Manager().memoryController.Get();
    if (memory == nullptr) {
        return false;
    }
    // Read before the first tap, so the comparison at the end covers the whole purchase.
    const int before = memory->Max();
    // The player first dismisses a notice still showing.
    for (const char* notice : {"Memory Max Notice/Panel/OK", "No Money Notice/Panel/OK"}) {
        engine::Button* ok = FindButton(notice);
        if (ok != nullptr && ok->GetGameObject().ActiveInHierarchy()) {
            Tap(*ok);
        }
    }
    if (memory->buttonAddMemory) {
        Tap(*memory->buttonAddMemory);
    }
    if (AddMemoryPanel* shop = memory->addMemoryPanel.Get(); shop != nullptr && shop->buyButton) {
        Tap(*shop->buyButton);
        // Closes the shop again so that it does not cover what the next step has to tap.
        if (engine::Button* close = FindButton("Memory Shop/Panel/Close")) {
            Tap(*close);
        }
    }
    return memory->Max() > before;
}

Quorvell::Data::LevelData EditorRunner::BuiltLevel() const {
    return Manager().BuildLevelData();
}

// Runs no frames, so it shows the state the last step left behind. Manager() throws when the
// editor is not open, so a script has to end in the editor to get its report.
nlohmann::json EditorRunner::Report() const {
    EditorManager& manager = Manager();
    nlohmann::json report;
    nlohmann::json palette = nlohmann::json::array();
    for (EditorObject* entry : manager.Palette()) {
        const engine::Image* icon = entry->image.Get();
        // White counts as untinted, and so does an entry without an image.
        const bool tinted = icon != nullptr && !(icon->GetColor() == engine::Color::White());
        palette.push_back({{"type", entry->objectType}, {"tinted", tinted}});
    }
    report["palette"] = palette;
    nlohmann::json ids = nlohmann::json::array();
    for (EditorObject* obj : manager.editorObjects) {
        // The suffix tells a twin from its gate. In a step a twin is addressed by its gate's name
        // plus the twin flag, not by this text.
        ids.push_back(obj->isTwin ? obj->objectId + " (twin)" : obj->objectId);
    }
    report["ids"] = ids;
    // Without a memory controller the "memory" key is left out, whereas the dropdown lists below
    // are then reported as empty.
    if (const MemoryController* memory = manager.memoryController.Get()) {
        report["memory"] = {{"used", memory->Value()},
                            {"budget", memory->Max()},
                            {"added", memory->AdditionalMemory()}};
    }
    report["parents"] = Options(manager.dropdownParents.Get());
    report["switchTargets"] = Options(manager.dropdownSwitches.Get());
    report["money"] = AuthManager::CurrentUser.moneyTotal;
    report["level"] = manager.BuildLevelData().ToJson();
    report["panel"] = PanelReport();
    report["tutorial"] = TutorialReport();
    return report;
}

bool EditorRunner::Screenshot(const std::string& pngPath) {
    return app->SaveScreenshot(pngPath);
}

// The condition is tested before each frame, so one that already holds costs no frame, and once
// more at the end, so one met by the very last frame still counts. With 0 frames this is a plain
// test.
bool EditorRunner::RunFramesUntil(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames && !done(); ++i) {
        app->RunFrame();
    }
    return done();
}

// The scene's name alone is not enough, because the flight loop goes on to use the shared
// GameManager.
bool EditorRunner::InMission() const {
    return app->GetWorld().Scenes().ActiveSceneName() == MissionScene::NAME &&
           GameManager::SharedInstance != nullptr;
}

// The path starts at a root of the scene, canvas included, unlike the paths of FindButton. True
// means that the tap was sent, not that something reacted to it. On false the element is missing
// or hidden and no frame has run.
bool EditorRunner::TapPath(const std::string& path) {
    engine::Scene* scene = app->GetWorld().Scenes().ActiveScene();
    engine::GameObject* element = scene != nullptr ? scene->Find(path) : nullptr;
    if (element == nullptr || !element->ActiveInHierarchy()) {
        return false;
    }
    TapScreen(MiddleOf(*element));
    return true;
}

// Opens the mission with a tap and then flies frame by frame: the recorder follows the ship, the
// pilot may add one pointer event, and a frame runs. The flight ends when the outcome is decided,
// the mission is left or the time is up; with stopAtLanding set, the first landing ends it too.
// The mission stays open afterwards, and leaving it is up to RunStep or Publish.
SimReport EditorRunner::TestFlight(const std::vector<SimRoute>& routes, double maxSeconds) {
    engine::Button* fly = FindButton(TEST_FLIGHT_BUTTON);
    if (fly == nullptr) {
        throw std::runtime_error("the editor shows no test flight button");
    }
    Tap(*fly);
    if (!RunFramesUntil([this] { return InMission(); }, SCENE_CHANGE_FRAMES)) {
        throw std::runtime_error("the test flight did not open the mission");
    }
    // Time counts from here, so loading the mission does not use up maxSeconds. The unscaled clock
    // keeps running while the game is paused, so a paused mission still reaches its limit.
    const double start = app->GetWorld().Clock().unscaledTime;
    const auto seconds = [this, start] { return app->GetWorld().Clock().unscaledTime - start; };
    MissionRecorder recorder(seconds);
    RoutePilot pilot(routes);
    engine::Handle<ArrowsSpawner> spawner;
    // Asked anew each time, because the manager goes away with its scene and the ship with it.
    const auto ship = [] {
        return GameManager::SharedInstance != nullptr ? GameManager::SharedInstance->GetSpaceship()
                                                      : nullptr;
    };
    long long frames = 0;
    const auto landed = [&recorder] {
        for (const SimEvent& event : recorder.Events()) {
            if (event.type == "landing") {
                return true;
            }
        }
        return false;
    };
    // The small margin absorbs rounding in the summed frame times: with a limit of 60, a clock at
    // 59.9999999999 counts as finished and no extra frame is flown.
    while (InMission() && !recorder.Decided() && seconds() < maxSeconds - 1e-9 &&
           !(stopAtLanding && landed())) {
        // The recorder gets the current ship before the pilot consults it and before the frame in
        // which the ship's next events happen.
        recorder.Follow(ship());
        // Searched until it turns up, and again should the handle lose its object.
        if (spawner.Get() == nullptr) {
            engine::Scene* scene = app->GetWorld().Scenes().ActiveScene();
            spawner = scene->FindObjectOfType<ArrowsSpawner>(true);
        }
        if (auto action = pilot.NextAction(ship(), spawner.Get(), recorder)) {
            // The action's position is in world units. It is converted with the camera of this
            // moment, right before the frame that handles it.
            app->Input().Push({action->first, ToScreen(action->second), 0});
        }
        app->RunFrame();
        ++frames;
        // A decided mission may save before its outcome shows; wait for the store, not frames.
        const auto saving = [&recorder] {
            return !recorder.Decided() && GameManager::SharedInstance != nullptr &&
                   GameManager::SharedInstance->SavingResult();
        };
        if (saving()) {
            // The wait ends as soon as the outcome is recorded, the saving is over or the manager
            // is gone. Counting frames instead would tie the result to the speed of the store.
            store->Await([&saving] { return !saving(); }, "saving the test flight's result");
        }
    }
    SimReport report;
    report.outcome = recorder.Outcome();
    report.events = recorder.Events();
    report.losses = recorder.Losses();
    report.simSeconds = seconds();
    report.frames = frames;
    // If the mission was left during the flight there is no manager, and these fields keep their
    // defaults. The ship below is treated the same way.
    if (GameManager* manager = GameManager::SharedInstance) {
        report.landings = manager->Landings();
        report.gainMoney = manager->gainMoney;
        report.gainMedals = manager->gainMedals;
    }
    if (Spaceship* flown = ship()) {
        report.shipsLeft = flown->Lives;
        if (flown->fuelController != nullptr) {
            report.fuel = flown->fuelController->Fuel();
        }
    }
    report.moneyTotal = AuthManager::CurrentUser.moneyTotal;
    report.medalsTotal = AuthManager::CurrentUser.medalsTotal;
    report.playerId = AuthManager::CurrentUserId;
    return report;
}

// Returns from a mission to the editor, or only runs the closing frames when the editor is open
// already. Throws when the pause menu cannot be reached or the editor does not appear within the
// frame limit.
void EditorRunner::BackToEditor() {
    // The name of the active scene and the presence of its manager are both required, so that
    // Manager() works right after the return.
    const auto editorOpen = [this] {
        engine::Scene* scene = app->GetWorld().Scenes().ActiveScene();
        return app->GetWorld().Scenes().ActiveSceneName() == EditorScene::NAME &&
               scene != nullptr && scene->FindObjectOfType<EditorManager>(true) != nullptr;
    };
    if (!editorOpen()) {
        // The player first closes what the publishing panels show over the mission.
        for (const char* close : PUBLISH_CLOSE_BUTTONS) {
            if (TapPath(close)) {
                Frames(1);
            }
        }
        // The order of the two taps matters: the pause menu's button is hidden until the pause
        // button has opened the menu. If the first tap finds nothing, the second is not tried.
        if (!TapPath(PAUSE_BUTTON) || !TapPath(PAUSE_EDITOR_BUTTON)) {
            throw std::runtime_error("the mission shows no way back to the editor");
        }
    }
    if (!RunFramesUntil(editorOpen, SCENE_CHANGE_FRAMES)) {
        throw std::runtime_error("the way back did not open the editor");
    }
    Frames(2);
}

// Finds the object a step names and, for a twin, moves on from the gate to its partner. An object
// without a twin ends up null as well, so a single error covers both an unknown name and a twin
// asked of something that is not a gate. The message lists what is placed, naming a gate once, or
// says "none".
EditorObject& EditorRunner::ObjectOf(const EditorStep& step) const {
    EditorObject* obj = Manager().FindObject(step.object);
    if (obj != nullptr && step.twin) {
        obj = obj->twin.Get();
    }
    if (obj == nullptr) {
        std::string known;
        for (const EditorObject* placed : Manager().editorObjects) {
            if (!placed->isTwin) {
                known += (known.empty() ? "" : ", ") + placed->objectId;
            }
        }
        throw std::runtime_error("\"" + step.name + "\" names " +
                                 (step.twin ? "the twin of " : "") + "\"" + step.object +
                                 "\", which is not placed; name one of the placed objects (" +
                                 (known.empty() ? std::string("none") : known) + ")" +
                                 (step.twin ? ", a gate, with \"twin\": true" : ""));
    }
    return *obj;
}

// Performs one step and returns its record. What the editor refuses shows up in the record as
// null, false or a lower count. A step that cannot be carried out as written, such as one naming
// an unknown type, throws, and RunScript adds the step's number.
nlohmann::json EditorRunner::RunStep(const EditorStep& step, const std::vector<SimRoute>& routes) {
    nlohmann::json done = {{"step", step.name}};
    switch (step.kind) {
        case EditorStep::Kind::Place: {
            // Tested ahead of Place, whose null could not tell an unknown type from a refused
            // drop.
            if (Entry(step.type) == nullptr) {
                std::string types;
                for (const EditorObject* entry : Manager().Palette()) {
                    types += (types.empty() ? "" : ", ") + entry->objectType;
                }
                throw std::runtime_error("\"place\" names the type \"" + step.type +
                                         "\", which the palette does not have; write one of " +
                                         types);
            }
            EditorObject* placed = Place(step.type, *step.at);
            // A place step has to carry a position. Null here records that the editor did not take
            // the object.
            done["placed"] = placed != nullptr ? nlohmann::json(placed->objectId) : nullptr;
            break;
        }
        case EditorStep::Kind::Drag: {
            EditorObject& obj = ObjectOf(step);
            // A negative point means the object itself; from 0 on it picks a path point. With 3
            // points, 2 is the highest number accepted.
            if (step.point >= 0) {
                const std::vector<PathPoint*> points = obj.GetPathPoints();
                if (step.point >= static_cast<int>(points.size())) {
                    throw std::runtime_error("\"drag\" names point " + std::to_string(step.point) +
                                             " of \"" + step.object + "\", which has " +
                                             std::to_string(points.size()) +
                                             " path points (numbered from 0)");
                }
                Drag(*points[static_cast<size_t>(step.point)], *step.at);
            } else {
                Drag(obj, *step.at);
            }
            break;
        }
        case EditorStep::Kind::Select:
            Select(ObjectOf(step));
            break;
        case EditorStep::Kind::Rotate:
            Rotate(ObjectOf(step), step.times);
            break;
        case EditorStep::Kind::Remove:
            Remove(ObjectOf(step));
            break;
        case EditorStep::Kind::AddPathPoint: {
            PathPoint* point = AddPathPoint(ObjectOf(step));
            // The position is optional here: without one the point stays where the editor put it.
            if (point != nullptr && step.at) {
                Drag(*point, *step.at);
            }
            done["added"] = point != nullptr;
            break;
        }
        case EditorStep::Kind::BuyMemory: {
            int bought = 0;
            for (int i = 0; i < step.times; ++i) {
                // A refused purchase does not stop the loop. With `times` 3 and money for two,
                // "bought" is 2.
                bought += BuyMemory() ? 1 : 0;
            }
            done["bought"] = bought;
            break;
        }
        case EditorStep::Kind::TestFlight:
            // Routes given in the step replace those of the script; they are not added to them.
            done["flight"] =
                TestFlight(step.routes.empty() ? routes : step.routes, step.maxSeconds).ToJson();
            // With the flag set the mission is left open for the publish step that follows, and
            // Publish finds its own way back.
            if (!stopAtLanding) {
                BackToEditor();
            }
            break;
        case EditorStep::Kind::SetField:
        case EditorStep::Kind::ConfirmPanel:
        case EditorStep::Kind::TutorialNext:
            // The keys of the panel's record are merged in beside "step".
            done.update(RunPanelStep(step));
            break;
        case EditorStep::Kind::Export: {
            EditorManager& manager = Manager();
            manager.exportFolder = step.folder;
            // The folder has to exist before the file is written into it; one that is already
            // there is no error.
            std::filesystem::create_directories(step.folder);
            done["file"] = manager.SaveLevelDataFile(manager.BuildLevelData()).string();
            break;
        }
        case EditorStep::Kind::Publish:
            done.update(Publish(step.title, step.training));
            break;
        case EditorStep::Kind::Delete:
            done.update(Delete());
            break;
        case EditorStep::Kind::ListLevels:
            done["levels"] = ListLevels();
            break;
    }
    return done;
}

// Runs the steps until one throws. The error is passed on with the step's number counted from 1,
// so a failure of the second step starts with "step 2: ", and no report is made. The landing flag
// is worked out anew for each step, so it does not carry over to a later flight.
nlohmann::json EditorRunner::RunScript(const std::vector<EditorStep>& steps,
                                       const std::vector<SimRoute>& routes) {
    nlohmann::json done = nlohmann::json::array();
    for (size_t i = 0; i < steps.size(); ++i) {
        // A test flight right before a publication stays in the mission at its landing.
        stopAtLanding = steps[i].kind == EditorStep::Kind::TestFlight && i + 1 < steps.size() &&
                        steps[i + 1].kind == EditorStep::Kind::Publish;
        try {
            done.push_back(RunStep(steps[i], routes));
        } catch (const std::exception& e) {
            throw std::runtime_error("step " + std::to_string(i + 1) + ": " + e.what());
        }
    }
    nlohmann::json report = Report();
    report["steps"] = done;
    return report;
}

// Null both when the manager has no panel and when the panel is of another type.
ObjectControlPanel* EditorRunner::Panel() const {
    return dynamic_cast<ObjectControlPanel*>(Manager().objectControlPanel);
}

// Opens the object's panel if it is not open yet, then finds out which kind of control the field
// has by asking for inputs, sliders, toggles and dropdowns in that order. The first kind present
// takes the values. They are set on the controls directly, without pointer events.
void EditorRunner::SetField(EditorObject& obj, int field, const std::vector<std::string>& values) {
    ObjectControlPanel* panel = Panel();
    if (panel == nullptr) {
        throw std::runtime_error("the editor has no control panel");
    }
    if (panel->IsOpen() && panel->ObjectId() != obj.objectId) {
        // The panel covers the field: the player closes it to reach another object.
        if (engine::Button* close = FindButton(ControlPanelBuilder::CLOSE_BUTTON)) {
            Tap(*close);
        }
    }
    if (!panel->IsOpen()) {
        PressButtonOf(obj, EditorObject::BUTTON_EDIT);
    }
    // The press reports nothing by itself, so the panel is checked again before its fields are
    // used.
    if (!panel->IsOpen()) {
        throw std::runtime_error("the edit button of \"" + obj.objectId +
                                 "\" did not open the control panel");
    }
    const std::string name(ObjectControlPanel::FIELD_NAMES.at(static_cast<size_t>(field)));
    if (field < 0 || field >= static_cast<int>(panel->inputFields.size()) ||
        panel->inputFields[static_cast<size_t>(field)].Get() == nullptr ||
        !panel->inputFields[static_cast<size_t>(field)]->GetGameObject().ActiveInHierarchy()) {
        // Which fields are visible can depend on the object's type, so the message names it. A
        // hidden field counts as missing.
        throw std::runtime_error("the control panel shows no \"" + name + "\" field for a " +
                                 obj.objectType);
    }
    const auto number = [&name](const std::string& text) {
        const auto value = NumberText::ParseFloat(text);
        if (!value) {
            throw std::runtime_error("\"" + name + "\" takes a number, not \"" + text + "\"");
        }
        return *value;
    };
    // Values are paired with inputs by position. Given two inputs and one value, the second input
    // keeps its text; surplus values are ignored.
    if (auto inputs = panel->GetField<engine::InputField>(field); !inputs.empty()) {
        for (size_t i = 0; i < inputs.size() && i < values.size(); ++i) {
            inputs[i]->SetText(values[i]);
        }
    } else if (auto sliders = panel->GetField<engine::Slider>(field); !sliders.empty()) {
        // Text that is not a number is turned into an error naming the field, before the slider is
        // touched.
        sliders[0]->SetValue(number(values.at(0)));
    } else if (auto toggles = panel->GetField<engine::Toggle>(field); !toggles.empty()) {
        // The spelling has to match exactly: "True" and "1" are refused.
        if (values.at(0) != "true" && values.at(0) != "false") {
            throw std::runtime_error("\"" + name + "\" takes true or false");
        }
        toggles[0]->SetIsOn(values[0] == "true");
    } else if (auto lists = panel->GetField<engine::Dropdown>(field); !lists.empty()) {
        std::string options;
        for (size_t i = 0; i < lists[0]->Options().size(); ++i) {
            const std::string& text = lists[0]->Options()[i].text;
            // Options are matched by the text the player reads, not by index. The texts passed
            // over are collected along the way, so when nothing matches the error can list them
            // all.
            if (text == values.at(0)) {
                lists[0]->SetValue(static_cast<int>(i));
                return;
            }
            options += (options.empty() ? "" : ", ") + text;
        }
        throw std::runtime_error("\"" + name + "\" has no option \"" + values[0] +
                                 "\"; write one of " + options);
    }
    Frames(1);
}

// False when there is no open panel to confirm, and also when the panel is still open after the
// press, which is how a refused confirmation shows.
bool EditorRunner::ConfirmPanel() {
    ObjectControlPanel* panel = Panel();
    engine::Button* confirm = FindButton(ControlPanelBuilder::CONFIRM_BUTTON);
    if (panel == nullptr || !panel->IsOpen() || confirm == nullptr) {
        return false;
    }
    Tap(*confirm);
    return !panel->IsOpen();
}

// True means that the button was there and got its tap. RunPanelStep counts these: if the button
// disappears after the third press, a step with `times` 5 reports 3.
bool EditorRunner::TutorialNext() {
    engine::Button* next = FindButton(TutorialBuilder::NEXT_BUTTON);
    if (next == nullptr || !next->GetGameObject().ActiveInHierarchy()) {
        return false;
    }
    Tap(*next);
    return true;
}

// Asks for the kinds of control in the same order as SetField, so a field is read through the
// control it was set through. A closed or missing panel gives just "open": false.
nlohmann::json EditorRunner::PanelReport() const {
    const ObjectControlPanel* panel = Panel();
    if (panel == nullptr || !panel->IsOpen()) {
        return {{"open", false}};
    }
    nlohmann::json fields = nlohmann::json::object();
    for (int i = 0; i < static_cast<int>(panel->inputFields.size()); ++i) {
        const InputFieldCheck* group = panel->inputFields[static_cast<size_t>(i)].Get();
        // Hidden fields are left out of the report instead of appearing as null.
        if (group == nullptr || !group->GetGameObject().ActiveInHierarchy()) {
            continue;
        }
        nlohmann::json value;
        if (auto inputs = panel->GetField<engine::InputField>(i); !inputs.empty()) {
            value = nlohmann::json::array();
            for (const engine::InputField* input : inputs) {
                value.push_back(input->GetText());
            }
            // A field with one input is reported as plain text and one with several as an array:
            // "5" as against ["1", "2"].
            if (value.size() == 1) {
                value = value[0];
            }
        } else if (auto sliders = panel->GetField<engine::Slider>(i); !sliders.empty()) {
            value = sliders[0]->Value();
        } else if (auto toggles = panel->GetField<engine::Toggle>(i); !toggles.empty()) {
            value = toggles[0]->IsOn();
        } else if (auto lists = panel->GetField<engine::Dropdown>(i); !lists.empty()) {
            // An index outside the options, such as -1, is reported as null.
            const int at = lists[0]->Value();
            value = at >= 0 && at < static_cast<int>(lists[0]->Options().size())
                        ? nlohmann::json(lists[0]->Options()[static_cast<size_t>(at)].text)
                        : nlohmann::json();
        }
        fields[std::string(ObjectControlPanel::FIELD_NAMES.at(static_cast<size_t>(i)))] = value;
    }
    return {{"open", true}, {"object", panel->ObjectId()}, {"fields", fields}};
}

// Does not need the editor's manager: without a tutorial sequence, or with its panel hidden, the
// answer is "shown": false. The stored version is included in both cases, so it can still be read
// after the panel has closed.
nlohmann::json EditorRunner::TutorialReport() const {
    engine::Scene* scene = app->GetWorld().Scenes().ActiveScene();
    const EditorTutorialSequence* tutorial =
        scene != nullptr ? scene->FindObjectOfType<EditorTutorialSequence>(true) : nullptr;
    const UIPanel* panel = tutorial != nullptr ? tutorial->panel.Get() : nullptr;
    if (panel == nullptr || !panel->GetGameObject().ActiveInHierarchy()) {
        return {{"shown", false}, {"storedVersion", PlayerPrefsManager::EditorTutorialVersion()}};
    }
    return {{"shown", true},
            {"step", panel->title ? panel->title->GetText() : ""},
            {"text", panel->contentText ? panel->contentText->Label() : ""},
            {"storedVersion", PlayerPrefsManager::EditorTutorialVersion()}};
}

// Handles the three step kinds that RunStep passes on. Another kind gives an empty object, which
// changes nothing when merged.
nlohmann::json EditorRunner::RunPanelStep(const EditorStep& step) {
    nlohmann::json done = nlohmann::json::object();
    switch (step.kind) {
        case EditorStep::Kind::SetField:
            SetField(ObjectOf(step), step.field, step.values);
            // Read back after the change, so the record shows what the controls hold and not what
            // was asked for.
            done["panel"] = PanelReport();
            break;
        case EditorStep::Kind::ConfirmPanel:
            done["confirmed"] = ConfirmPanel();
            break;
        case EditorStep::Kind::TutorialNext: {
            int pressed = 0;
            for (int i = 0; i < step.times; ++i) {
                pressed += TutorialNext() ? 1 : 0;
            }
            done["pressed"] = pressed;
            done["tutorial"] = TutorialReport();
            break;
        }
        default:
            break;
    }
    return done;
}

// Has to run while the mission of a landed test flight is still open, which RunScript arranges
// through stopAtLanding. It presses the offer, fills in the title if asked, waits for the
// publisher's answer, reads the level back from the store and returns to the editor. A refusal by
// the editor gives "published": false, while a missing panel throws.
nlohmann::json EditorRunner::Publish(const std::string& title, bool training) {
    engine::Scene* scene = app->GetWorld().Scenes().ActiveScene();
    LevelPublisher* publisher =
        InMission() && scene != nullptr ? scene->FindObjectOfType<LevelPublisher>(true) : nullptr;
    if (publisher == nullptr) {
        throw std::runtime_error(
            "\"publish\" comes right after a \"test-flight\" that lands: no test flight is open");
    }
    nlohmann::json done;
    const auto showing = [](const engine::Handle<engine::GameObject>& panel) {
        return panel && panel->ActiveInHierarchy();
    };
    const auto backToEditor = [this] { BackToEditor(); };
    const auto textOf = [](const engine::Handle<engine::Text>& text) {
        return text ? text->GetText() : std::string();
    };
    // A denied level has no offer to press and no answer will follow, so this case is settled
    // before listening for one.
    if (showing(publisher->panelDenied)) {
        done["published"] = false;
        done["error"] = "denied: the level holds nothing but the planet";
        backToEditor();
        return done;
    }
    // A titled level is published at the first press: listen before it.
    const Quorvell::Data::UserData before = AuthManager::CurrentUser;
    // The callbacks write to these locals while the store is awaited. They are declared ahead of
    // the subscriptions and so outlive them.
    bool answered = false;
    int number = -1;
    std::string error;
    engine::Subscription published = publisher->OnPublished.Subscribe([&](int n) {
        answered = true;
        number = n;
    });
    engine::Subscription failed =
        publisher->OnPublishFailed.Subscribe([&](const std::string& reason) {
            answered = true;
            error = reason;
        });
    if (!TapPath(PUBLISH_OFFER_BUTTON)) {
        throw std::runtime_error(
            "no publishing panel is open: the test flight did not land; fly a route that lands");
    }
    Frames(1);
    // The title panel appears only when the level still needs a title. Otherwise the press above
    // has started the publication and `title` is not entered.
    if (showing(publisher->panelInput)) {
        if (training) {
            // A hidden toggle is not an error: the publication goes on without the training mark
            // and the record says why.
            if (!TapPath(std::string(TITLE_PANEL) + "/Training Toggle")) {
                done["trainingToggle"] = "hidden: the player is no administrator (--admin)";
            }
            Frames(1);
        }
        if (engine::InputField* field = publisher->inputName.Get()) {
            field->SetText(title);
        }
        Frames(1);
        // The button's state tells whether the title is accepted. The frame run just before gives
        // the panel time to react to the new text.
        if (!publisher->publishButton || !publisher->publishButton->Interactable()) {
            done["published"] = false;
            done["error"] = "the publish button stays disabled for the title \"" + title + "\"";
            backToEditor();
            return done;
        }
        TapPath(std::string(TITLE_PANEL) + "/Publish Button");
    }
    store->Await([&answered] { return answered; }, "the publication");
    Frames(2);
    // Only the failure callback writes the error text, so an empty one stands for success.
    done["published"] = error.empty();
    if (!error.empty()) {
        done["error"] = error;
        done["shown"] = textOf(publisher->textFailed);
    } else {
        const Quorvell::Data::UserData& after = AuthManager::CurrentUser;
        // Number 0 marks a training level, which is stored under its title. Level 12 is the
        // document "12" in "levels".
        const bool trainingLevel = number == 0;
        const std::string collection = trainingLevel ? "trainingLevels" : "levels";
        const std::string id = trainingLevel ? title : std::to_string(number);
        done["number"] = number;
        done["collection"] = collection;
        done["shown"] = textOf(publisher->textSuccess);
        // The user was copied before the publication, so each reward is a difference: 4 medals
        // before and 7 after give 3.
        done["reward"] = {{"medals", after.medalsTotal - before.medalsTotal},
                          {"money", after.moneyTotal - before.moneyTotal},
                          {"missionsCreated", after.missionsCreated - before.missionsCreated}};
        bool read = false;
        bool proofKept = false;
        // Asks the store and not the publisher, so "proofKept" describes the stored document. A
        // failed read or a missing document leaves it false.
        store->Documents()
            .Collection(collection)
            .Document(id)
            .Get([&](const services::ServiceResultOf<services::DocumentSnapshot>& result) {
                read = true;
                proofKept = result.IsSucceeded() && result.Value().Exists() &&
                            result.Value().Data().contains("proof");
            });
        // The callback writes to the two locals by reference, so this function must not go on
        // before it has run.
        store->Await([&read] { return read; }, "reading the published level");
        done["proofKept"] = proofKept;
    }
    done["freedNumbers"] = FreedNumbers();
    backToEditor();
    return done;
}

// Presses delete, notes the warnings on show, confirms, and waits until the old manager is gone.
// If that leads to another scene, the editor is opened again, so the next step finds it ready.
nlohmann::json EditorRunner::Delete() {
    engine::Button* open = FindButton(DELETE_BUTTON);
    if (open == nullptr) {
        throw std::runtime_error("the editor shows no delete button");
    }
    // Read before the deletion, which may clear the level. An id above 0 counts as published.
    const bool published = EditorManager::EditorLevelData && EditorManager::EditorLevelData->id > 0;
    Tap(*open);
    Frames(1);
    nlohmann::json warnings = nlohmann::json::array();
    for (const char* name : {"Question", "Warning 1", "Warning 2"}) {
        engine::Scene* scene = app->GetWorld().Scenes().ActiveScene();
        engine::GameObject* panel =
            scene != nullptr ? scene->Find(std::string("Editor Canvas/") + DELETE_PANEL) : nullptr;
        engine::GameObject* text = panel != nullptr ? panel->Find(name) : nullptr;
        // Only texts visible at this moment are collected, so the list holds what the player is
        // told about this particular level.
        if (text != nullptr && text->ActiveInHierarchy()) {
            if (auto* label = text->GetComponent<engine::Text>()) {
                warnings.push_back(label->GetText());
            }
        }
    }
    engine::Button* confirm = FindButton(std::string(DELETE_PANEL) + "/Confirm Button");
    if (confirm == nullptr) {
        throw std::runtime_error("the delete confirmation did not open");
    }
    // Kept for comparison only and not dereferenced later: a different manager, or none, means
    // that the old editor has gone.
    EditorManager* before = &Manager();
    Tap(*confirm);
    const auto left = [this, before] {
        engine::Scene* scene = app->GetWorld().Scenes().ActiveScene();
        return scene != nullptr && scene->FindObjectOfType<EditorManager>(true) != before;
    };
    // A withdrawal answers from the store before the scene changes.
    for (int i = 0; i < SCENE_CHANGE_FRAMES && !left(); ++i) {
        // The condition holds at once, so this gives the store a turn between frames without
        // waiting for a particular result.
        store->Await([] { return true; }, "the withdrawal");
        Frames(1);
    }
    // "withdrawn" needs a level that was published before and a reference that is empty now, so
    // deleting an unpublished level reports false. "scene" is where the deletion led, taken before
    // the editor is opened again below.
    nlohmann::json done = {{"warnings", warnings},
                           {"withdrawn", published && !EditorManager::LevelRef},
                           {"scene", app->GetWorld().Scenes().ActiveSceneName()}};
    if (app->GetWorld().Scenes().ActiveSceneName() != EditorScene::NAME) {
        // The player opens the editor again from the main screen, on a new level.
        SceneChange::LoadScene(Const::Scene::Editor);
        RunFramesUntil(
            [this] {
                engine::Scene* scene = app->GetWorld().Scenes().ActiveScene();
                return app->GetWorld().Scenes().ActiveSceneName() == EditorScene::NAME &&
                       scene != nullptr && scene->FindObjectOfType<EditorManager>(true) != nullptr;
            },
            SCENE_CHANGE_FRAMES);
        Frames(2);
    }
    done["freedNumbers"] = FreedNumbers();
    return done;
}

// Reads the player's levels from "levels", so training levels, which Publish looks up in another
// collection, are not among them. Waits for the answer before returning, because the callback
// fills a local.
nlohmann::json EditorRunner::ListLevels() {
    bool read = false;
    nlohmann::json levels = nlohmann::json::array();
    EditorLevelsManager::UserLevelsQuery("levels").Get(
        [&](const services::ServiceResultOf<services::QuerySnapshot>& result) {
            read = true;
            if (!result.IsSucceeded()) {
                // An object takes the place of the array, so a failed query can be told from a
                // player without levels.
                levels = {{"error", result.Error().Message()}};
                return;
            }
            for (const services::DocumentSnapshot& document : result.Value()) {
                const auto level = Quorvell::Data::LevelData::FromJson(document.Data());
                // Bought memory counts towards the total: 30 used of 100 with 20 added reads
                // "30/120". Flights are wins out of all attempts: 3 wins and 2 fails read "3/5".
                levels.push_back(
                    {{"id", document.Id()},
                     {"title", level.title},
                     {"date", LevelSlot::FormatDate(level.updatedOn)},
                     {"memory", std::to_string(level.memoryUsed) + "/" +
                                    std::to_string(level.memoryTotal + level.memoryAdded)},
                     {"flights", std::to_string(level.winnings) + "/" +
                                     std::to_string(level.winnings + level.fails)}});
            }
        });
    store->Await([&read] { return read; }, "listing the player's levels");
    return levels;
}

// Lists the ids in "deletedLevels", ordered by their deletion time. A failed read gives an empty
// list, since the numbers only accompany the records of Publish and Delete.
nlohmann::json EditorRunner::FreedNumbers() {
    bool read = false;
    nlohmann::json freed = nlohmann::json::array();
    store->Documents()
        .Collection("deletedLevels")
        .OrderBy("deletedOn")
        .Get([&](const services::ServiceResultOf<services::QuerySnapshot>& result) {
            read = true;
            if (result.IsSucceeded()) {
                for (const services::DocumentSnapshot& document : result.Value()) {
                    freed.push_back(document.Id());
                }
            }
        });
    store->Await([&read] { return read; }, "reading the freed numbers");
    return freed;
}
