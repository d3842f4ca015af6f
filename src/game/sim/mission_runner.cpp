/*
 * Plays a scene headlessly, frame by frame, and sums it up in a report. The constructor prepares
 * global game state, the app, the store and the recorder in that order, then loads the scene.
 * StepFrame is the heart: it feeds pointer input from queued taps, automatic messages, the script
 * or the pilot, runs one frame, notes what changed, waits for saves, and takes due pictures and
 * reads. Run repeats it until Finished, while callers may also step by hand. Times are in game
 * seconds from the app's clock, not wall time, and the configuration, settings, clock and current
 * user are shared by the whole process.
 */
#include "game/sim/mission_runner.h"

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <tuple>

#include "engine/app/application.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/auth/auth_manager.h"
#include "game/core/clock.h"
#include "game/core/const.h"
#include "game/core/data_manager.h"
#include "game/core/player_prefs_manager.h"
#include "game/core/utils.h"
#include "game/mission/arrows_spawner.h"
#include "game/mission/fuel_controller.h"
#include "game/mission/game_manager.h"
#include "game/mission/spaceship.h"
#include "game/progress/message_box.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/main/main_scene.h"
#include "game/scenes/mission/mission_scene.h"
#include "game/scenes/start/start_scene.h"
#include "game/sim/mission_content.h"
#include "game/sim/mission_store.h"
#include "services/common/bundled_files.h"
#include "services/settings/settings_store.h"

namespace {

// The process id keeps concurrent processes apart and the counter keeps runners within one process
// apart, as in "quorvell-sim-4321-0" and "quorvell-sim-4321-1". Process ids are reused, so
// leftovers under the same name are removed first. The folder itself is made by the constructor.
std::filesystem::path FreshTemporaryFolder() {
    static std::atomic<int> counter{0};
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("quorvell-sim-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(folder);
    return folder;
}

}  // namespace

MissionRunner::MissionRunner(MissionSetup given) : setup(std::move(given)), pilot(setup.routes) {
    // Remembered for the destructor, which deletes the folder only when it was made here; a folder
    // given by the caller is kept.
    temporaryDataDir = setup.dataDir.empty();
    dataDir = temporaryDataDir ? FreshTemporaryFolder() : setup.dataDir;
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    if (error) {
        throw std::runtime_error("the data folder " + dataDir.string() +
                                 " cannot be made: " + error.message());
    }
    // One flag per requested picture or read, at the same index as the request, so that each is
    // taken once.
    shotsTaken.assign(setup.screenshots.size(), false);
    readsTaken.assign(setup.reads.size(), false);
    if (setup.now) {
        Clock::SetNow(*setup.now);
    }

    // What the start-up would have done: the configuration held, the local settings.
    DataManager::ForgetAppData();
    // The configuration is held in memory before anything asks for it; the training count below
    // already depends on it.
    DataManager::HoldGameData(setup.gameData);
    DataManager::HoldLocalization(setup.localization);
    // The settings written below go to this run's data folder, so the store has to be in place
    // before them.
    PlayerPrefsManager::SetStore(std::make_shared<services::SettingsStore>(dataDir));
    if (setup.training > 0) {
        if (setup.training > Utils::GetTrainingsTotal()) {
            throw std::runtime_error("there is no training " + std::to_string(setup.training) +
                                     ": the configuration has " +
                                     std::to_string(Utils::GetTrainingsTotal()) + " trainings");
        }
        // Training number n is the next one when n - 1 are completed: for training 3 the count is
        // set to 2.
        PlayerPrefsManager::SetTrainingsCompleted(setup.training - 1);
    } else {
        // A negative count means none was given, and the player then counts as having finished the
        // trainings.
        PlayerPrefsManager::SetTrainingsCompleted(
            setup.trainingsCompleted >= 0 ? setup.trainingsCompleted : Utils::GetTrainingsTotal());
    }
    if (!setup.language.empty()) {
        PlayerPrefsManager::SetLocale(setup.language);
    }

    engine::ApplicationOptions options;
    options.headless = true;
    // Pictures need something to draw into even when the frames themselves are not drawn.
    options.offscreen = setup.draw || !setup.screenshots.empty();
    options.width = setup.width;
    options.height = setup.height;
    // Game time per frame is fixed and does not depend on the machine: at 50 fps a frame is 0.02
    // s. Zero or a negative rate falls back to 60, which also avoids dividing by zero.
    options.headlessFrameTime = 1.0f / static_cast<float>(setup.fps > 0 ? setup.fps : 60);
    app = std::make_unique<engine::Application>(options);
    // Pictures alone need no drawn frames: each is drawn when it is taken.
    app->Render().SetDrawsFrames(setup.draw || setup.screenshots.empty());
    app->Render().Sprites().SetContentRoot(
        setup.contentDir.empty() ? services::BundledFiles::ContentDir() : setup.contentDir);

    store = std::make_unique<MissionStore>(setup.serverUrl, dataDir);
    // Signing in comes before SeedUser, which starts from the current user and saves through the
    // store.
    store->SignIn();
    SeedUser();
    // A training takes precedence: when one is set, `level` is not prepared even if `hasLevel` is
    // true.
    if (setup.training > 0) {
        store->PrepareTraining(setup.training, setup.trainingLevels);
    } else if (setup.hasLevel) {
        store->PrepareLevel(setup.level, setup.levelId);
    }

    // Made after the app, whose clock stamps the events, and before the scene loads, so that
    // events raised during loading are recorded too.
    recorder = std::make_unique<MissionRecorder>([this] { return Seconds(); });
    // Seeded before the scene is loaded, so that random draws made while it is being built repeat
    // with the same seed as well.
    engine::Random::InitState(setup.seed);
    GameManager::FromEditor = setup.fromEditor;
    // The scenes a mission leads to are the game's own, behind its loading screen, so that a
    // picture taken after the mission (a finished training opens the main screen) shows what
    // the window would.
    GameScenes::EnsureSceneLoader(app->GetWorld());
    // Following scenes, or starting anywhere but in the mission, needs the full set of scenes. A
    // plain mission registers just itself and the main scene, which a finished training may lead
    // to.
    if (setup.followScenes || setup.scene != MissionScene::NAME) {
        GameScenes::Register(app->GetWorld(), StartSceneSettings{});
    } else {
        MissionScene::Register(app->GetWorld());
        app->GetWorld().Scenes().RegisterScene(
            std::string(Const::SceneName(Const::Scene::Main)),
            [](engine::SceneBuild& build) { MainScene::Build(build); });
    }
    if (!app->GetWorld().Scenes().LoadSceneNow(setup.scene)) {
        throw std::runtime_error("the scene \"" + setup.scene + "\" could not be loaded");
    }
    // The first call only records the starting scene's name. It does not count as leaving a scene,
    // because the name was empty until now.
    NoteScene();
    recorder->Follow(Ship());
}

MissionRunner::~MissionRunner() {
    // The clock is shared by the process, so it is put back only if this run had set it.
    if (setup.now) {
        Clock::Reset();
    }
    // The recorder goes first, since its clock reads the app. The folder is deleted last, once the
    // store that was given it is gone, and the error_code keeps a failed deletion from throwing
    // out of the destructor.
    recorder.reset();
    app.reset();
    store.reset();
    if (temporaryDataDir) {
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }
}

void MissionRunner::SeedUser() {
    if (setup.user.is_null() && !setup.bonuses) {
        return;
    }
    Quorvell::Data::UserData user = AuthManager::CurrentUser;
    if (!setup.user.is_null()) {
        user = MissionContent::SeedUser(user, setup.user);
    }
    if (setup.bonuses) {
        // The given bonuses replace the whole list, including one that came with the seeded
        // record. Quantities of 3, 0 and 1 leave two entries, and an empty list leaves the player
        // with none.
        user.bonusesEquipped.clear();
        for (const Quorvell::Data::BonusData& bonus : *setup.bonuses) {
            if (bonus.quantity > 0) {
                user.bonusesEquipped.push_back(bonus);
            }
        }
    }
    // Both copies are updated: the game reads the current user in memory, and the store keeps the
    // saved one.
    AuthManager::CurrentUser = user;
    store->SaveUser();
}

Quorvell::Data::UserData MissionRunner::StoredUser() {
    return store->ReadUser();
}

// The centre in screen pixels, or nothing when the scene, the path or its rectangle is missing or
// the element is hidden. Other methods use it simply to ask whether an element shows. A box at x
// 100 with width 60 has its centre at x 130.
std::optional<engine::Vec2> MissionRunner::ElementCentre(const std::string& path) const {
    engine::Scene* scene = app->GetWorld().Scenes().ActiveScene();
    engine::GameObject* element = scene != nullptr ? scene->Find(path) : nullptr;
    auto* rect = element != nullptr ? element->GetComponent<engine::RectTransform>() : nullptr;
    if (rect == nullptr || !element->ActiveInHierarchy()) {
        return std::nullopt;
    }
    const engine::PixelRect box = rect->ScreenRect();
    return engine::Vec2{box.x + box.width * 0.5f, box.y + box.height * 0.5f};
}

std::optional<std::string> MissionRunner::LabelText(const std::string& path) const {
    engine::Scene* scene = app->GetWorld().Scenes().ActiveScene();
    engine::GameObject* element = scene != nullptr ? scene->Find(path) : nullptr;
    if (element == nullptr || !element->ActiveInHierarchy()) {
        return std::nullopt;
    }
    // A label, or the caption of a button.
    engine::Text* text = element->GetComponent<engine::Text>();
    if (text == nullptr) {
        // The element has no text of its own, so the first one found among its children is taken.
        text = element->GetComponentInChildren<engine::Text>(false);
    }
    if (text == nullptr) {
        return std::nullopt;
    }
    return text->GetText();
}

void MissionRunner::NoteScene() {
    const std::string name = app->GetWorld().Scenes().ActiveSceneName();
    if (name == sceneName) {
        return;
    }
    if (!sceneName.empty()) {
        // Set at the first change of scene and not cleared again; Finished uses it to end a run
        // that began outside the mission.
        sceneLeft = true;
    }
    sceneName = name;
    if (setup.followScenes) {
        recorder->AddSceneEvent(name);
    }
}

void MissionRunner::TakeReads() {
    for (size_t i = 0; i < setup.reads.size(); ++i) {
        // Frame times are summed floating-point numbers and may fall a hair short, so a read due
        // at 1.0 is still taken at 0.9999999999 instead of a frame later.
        if (readsTaken[i] || setup.reads[i].seconds > Seconds() + 1e-9) {
            continue;
        }
        // Marked before the lookup: an element that is missing at its moment is reported with
        // `found` false and is not tried again.
        readsTaken[i] = true;
        SimRead read;
        read.t = Seconds();
        read.path = setup.reads[i].path;
        if (const std::optional<std::string> text = LabelText(read.path)) {
            read.found = true;
            read.text = *text;
        }
        reads.push_back(std::move(read));
    }
}

bool MissionRunner::Tap(const std::string& path) {
    const std::optional<engine::Vec2> centre = ElementCentre(path);
    if (!centre) {
        // The miss goes into the timeline with the path in the event's `cause`, so a wrong path
        // shows in the report.
        recorder->Add("tap-missed", path);
        return false;
    }
    TapScreen(*centre);
    return true;
}

bool MissionRunner::TapWhenFree(const std::string& path) {
    // A tap in the middle of a drawn route would disturb the pointer, so it waits. It also waits
    // behind taps already queued, which keeps them in the order they were asked for.
    if (!pilot.Drawing() && pendingTaps.empty()) {
        return Tap(path);
    }
    if (!ElementCentre(path)) {
        recorder->Add("tap-missed", path);
        return false;
    }
    // True here means queued, not pressed: the element is looked up again when its turn comes, and
    // may be gone by then.
    pendingTaps.push_back(path);
    return true;
}

// Unscaled time, so the time limit still runs while the game's time scale is changed. It is 0 as
// long as there is no app.
double MissionRunner::Seconds() const {
    return app ? app->GetWorld().Clock().unscaledTime : 0.0;
}

GameManager* MissionRunner::Manager() const {
    return GameManager::SharedInstance;
}

Spaceship* MissionRunner::Ship() const {
    GameManager* manager = Manager();
    return manager != nullptr ? manager->GetSpaceship() : nullptr;
}

ArrowsSpawner* MissionRunner::Spawner() const {
    // The found spawner is kept in a handle, so the scene is searched only when the handle no
    // longer gives one, as after a scene change.
    if (ArrowsSpawner* known = spawner.Get()) {
        return known;
    }
    engine::Scene* scene = app ? app->GetWorld().Scenes().ActiveScene() : nullptr;
    spawner = scene != nullptr ? scene->FindObjectOfType<ArrowsSpawner>(true) : nullptr;
    return spawner.Get();
}

engine::Camera* MissionRunner::Camera() const {
    return engine::Camera::Main();
}

void MissionRunner::PushPointer(engine::PointerPhase phase, engine::Vec2 world) {
    engine::Camera* camera = Camera();
    const engine::Vec2 pixels =
        camera != nullptr ? camera->WorldToScreenPoint({world.x, world.y, 0.0f}) : world;
    app->Input().Push({phase, pixels, 0});
}

void MissionRunner::Press(engine::Vec2 world) {
    PushPointer(engine::PointerPhase::Down, world);
}

void MissionRunner::Move(engine::Vec2 world) {
    PushPointer(engine::PointerPhase::Move, world);
}

void MissionRunner::Release() {
    // The pointer is lifted where it last was, so a release needs no position of its own.
    app->Input().Push({engine::PointerPhase::Up, app->Input().PrimaryPosition(), 0});
}

void MissionRunner::TapScreen(engine::Vec2 screenPixels) {
    // Down and up are queued together, both before the next frame runs.
    app->Input().Push({engine::PointerPhase::Down, screenPixels, 0});
    app->Input().Push({engine::PointerPhase::Up, screenPixels, 0});
}

// Chooses this frame's input by priority: a queued tap, then a message to dismiss, then the
// script's due steps, and last the pilot. The first two use up the frame, so route drawing does
// not mix with them.
void MissionRunner::DrivePointer() {
    if (!pendingTaps.empty() && !pilot.Drawing()) {
        const std::string path = pendingTaps.front();
        // Taken off the queue before it is tried, so a tap that misses does not block those behind
        // it. One is made per frame, which gives the game a frame to react.
        pendingTaps.erase(pendingTaps.begin());
        Tap(path);
        return;
    }
    if (setup.messagesAuto && !pilot.Drawing() && AdvanceMessages()) {
        return;
    }
    if (!setup.script.empty()) {
        const double now = Seconds();
        // Steps run in list order, and those that have come due run in the same frame. A step that
        // is not yet due holds back the ones after it, so the list has to be sorted by time.
        while (nextScriptStep < setup.script.size() &&
               setup.script[nextScriptStep].t <= now + 1e-9) {
            const PointerStep& step = setup.script[nextScriptStep++];
            switch (step.kind) {
                case PointerStep::Kind::Press:
                    Press(step.at);
                    break;
                case PointerStep::Kind::Move:
                    Move(step.at);
                    break;
                case PointerStep::Kind::Release:
                    Release();
                    break;
                case PointerStep::Kind::Tap:
                    TapWhenFree(step.path);
                    break;
            }
        }
        // A script on its own is the whole input. With routes as well, the pilot carries on after
        // the due steps.
        if (setup.routes.empty()) {
            return;
        }
    }
    // A player reads the guided messages before drawing: no route starts while a message box
    // or the training's popup shows.
    const bool reading = MessageBox::ShowingMessages ||
                         ElementCentre(CONTINUE_TRAINING_PATH).has_value() ||
                         ElementCentre(EQUIP_PANEL_PATH).has_value() || !pendingTaps.empty();
    // The pilot is asked even while `reading` is true, and is told so. It gives at most one action
    // per frame, a pointer phase and a world position.
    if (auto action = pilot.NextAction(Ship(), Spawner(), *recorder, reading)) {
        PushPointer(action->first, action->second);
    }
}

// Presses the visible message button once it has shown for `messagesAuto` seconds, and returns
// true only if it pressed. With 2 seconds and a box first seen at 5.0, the press comes in the
// first frame from 7.0 on. `messagesAuto` must be set, which DrivePointer checks before calling.
bool MissionRunner::AdvanceMessages() {
    // The element a player would press next: the message box's next button once it shows,
    // else the continue button of the first training's popup.
    std::optional<std::string> next;
    for (const char* path : {NEXT_MESSAGE_PATH, CONTINUE_TRAINING_PATH}) {
        if (ElementCentre(path)) {
            next = path;
            break;
        }
    }
    if (!next) {
        messageShownSince.reset();
        return false;
    }
    // A different button starts the wait anew, so the time spent on one does not count for the
    // other.
    if (!messageShownSince || messagePath != *next) {
        messageShownSince = Seconds();
        messagePath = *next;
    }
    if (Seconds() - *messageShownSince + 1e-9 < *setup.messagesAuto) {
        return false;
    }
    // Cleared so that the next message, which may use the same button, gets its full wait.
    messageShownSince.reset();
    return Tap(*next);
}

// Takes the pictures that have come due, or with `all` the remaining ones whatever their time.
void MissionRunner::TakeScreenshots(bool all) {
    for (size_t i = 0; i < setup.screenshots.size(); ++i) {
        if (shotsTaken[i] || (!all && setup.screenshots[i].seconds > Seconds() + 1e-9)) {
            continue;
        }
        shotsTaken[i] = true;
        // When frames are not drawn there is no current image, so the scene is drawn once for this
        // picture.
        if (!app->Render().DrawsFrames()) {
            app->Render().Draw(app->GetWorld());
        }
        if (!app->SaveScreenshot(setup.screenshots[i].file)) {
            throw std::runtime_error("the screenshot " + setup.screenshots[i].file +
                                     " could not be written");
        }
    }
}

void MissionRunner::Step() {
    StepFrame(true);
}

void MissionRunner::StepFrame(bool drivePointer) {
    const auto start = std::chrono::steady_clock::now();
    // The ship is followed before the frame, so that its first moves are recorded, and again after
    // it, because the frame may have brought in another ship.
    recorder->Follow(Ship());
    if (drivePointer) {
        DrivePointer();
    }
    app->RunFrame();
    ++frames;
    if (setup.now) {
        // The game's clock moves on with the game time.
        Clock::SetNow(*setup.now + std::chrono::milliseconds(
                                       static_cast<std::int64_t>(Seconds() * 1000.0 + 0.5)));
    }
    NoteScene();
    recorder->Follow(Ship());
    if (GameManager* running = Manager()) {
        // The manager's id is followed until the decision and then stays fixed. The landings are
        // still updated in the deciding frame, but a later scene's manager has another id and
        // cannot overwrite them.
        if (!recorder->Decided()) {
            decidedManager = running->InstanceId();
        }
        if (running->InstanceId() == decidedManager) {
            decidedLandings = running->Landings();
        }
    }
    // Measured before the waits and pictures below, so the reported frame rate reflects the frames
    // and not the store or the disk.
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    AwaitSavedResult();
    TakeScreenshots(false);
    TakeReads();
}

// The cases go from general to special, and their order matters: the time limit ends any run,
// followed scenes end in no other way, and only a run that began in the mission looks at the
// outcome.
bool MissionRunner::Finished() const {
    if (Seconds() >= setup.maxSeconds - 1e-9) {
        return true;
    }
    if (setup.followScenes) {
        return false;  // until the time is up, whatever the scenes do
    }
    if (setup.scene != MissionScene::NAME) {
        return sceneLeft;
    }
    if (!recorder->Decided()) {
        return false;
    }
    if (recorder->Outcome() != "training-completed") {
        return true;
    }
    // A completed training goes on to the next training level or, after the last one, to the
    // main screen: the run ends once that scene is running, so the player's record is saved.
    engine::Scene* scene = app->GetWorld().Scenes().ActiveScene();
    if (scene != nullptr && scene->Name() == std::string(Const::SceneName(Const::Scene::Main))) {
        return true;
    }
    const GameManager* manager = Manager();
    // A manager with another id belongs to the next training level, so that scene is running by
    // now.
    return manager != nullptr && manager->InstanceId() != decidedManager;
}

void MissionRunner::StepSeconds(double seconds) {
    const double until = Seconds() + seconds;
    // Stops early when the run is finished, so fewer seconds may pass than were asked for.
    while (!Finished() && Seconds() < until - 1e-9) {
        Step();
    }
}

// Returns whether `done` came true within `seconds`. It is checked before the first frame, so a
// condition that already holds costs no game time.
bool MissionRunner::StepUntil(const std::function<bool()>& done, double seconds) {
    const double until = Seconds() + seconds;
    while (!done()) {
        if (Finished() || Seconds() >= until - 1e-9) {
            return done();
        }
        Step();
    }
    return true;
}

SimReport MissionRunner::Run() {
    while (!Finished()) {
        Step();
    }
    // Taken at the decision and kept; the frames run below for late pictures change only its
    // reads.
    SimReport report = Report();
    // Pictures asked for after the decision show the field as it goes on (the outcome screen
    // fading in), within the time limit; nothing is pressed any more and the report stays that
    // of the decision.
    while (ShotsPending() && Seconds() < setup.maxSeconds - 1e-9) {
        StepFrame(false);
    }
    // Pictures whose time lies beyond the limit are taken now, from the last state reached. If no
    // frame ran there is nothing to show, and none is taken.
    if (frames > 0) {
        TakeScreenshots(true);
    }
    TakeReads();
    // Copied again, because reads may have come due after the report was made.
    report.reads = reads;
    return report;
}

bool MissionRunner::ShotsPending() const {
    return std::find(shotsTaken.begin(), shotsTaken.end(), false) != shotsTaken.end();
}

void MissionRunner::AwaitSavedResult() {
    // A decided mission counts and saves its result before its outcome screen shows. The store
    // answers in wall time, while frames here take microseconds: wait for it without running
    // frames, so the outcome and the timeline come out the same however fast the store is.
    const auto saving = [this] {
        const GameManager* manager = Manager();
        return !recorder->Decided() && manager != nullptr && manager->SavingResult();
    };
    // The condition is asked anew while waiting, and it also ends if the mission is decided or the
    // manager goes away.
    if (saving()) {
        store->Await([&saving] { return !saving(); }, "saving the mission's result");
    }
    // A completed training saves the player's progress before the next scene opens: wait for
    // that too, or a slow disk would stretch the run's game time.
    if (recorder->Decided() && recorder->Outcome() == "training-completed" &&
        Utils::RecordSavesInFlight() > 0) {
        store->Await([] { return Utils::RecordSavesInFlight() == 0; },
                     "saving the player's training progress");
    }
}

// A snapshot of the state at the time of the call, so it can also be made in mid-run, when the
// outcome is still "running". Without a manager or a ship their fields keep their defaults.
SimReport MissionRunner::Report() {
    SimReport report;
    report.outcome = recorder->Outcome();
    report.events = recorder->Events();
    report.reads = reads;
    report.losses = recorder->Losses();
    report.simSeconds = Seconds();
    report.frames = frames;
    report.wallSeconds = wallSeconds;
    // 600 frames in 0.5 s of wall time give 1200. Before the first frame the wall time is 0, and
    // so is the rate.
    report.framesPerSecond = wallSeconds > 0.0 ? static_cast<double>(frames) / wallSeconds : 0.0;
    // The count kept by StepFrame and not the current manager's, which may already belong to the
    // next training.
    report.landings = decidedLandings;
    if (GameManager* manager = Manager()) {
        report.gainMoney = manager->gainMoney;
        report.gainMedals = manager->gainMedals;
    }
    if (Spaceship* ship = Ship()) {
        report.shipsLeft = ship->Lives;
        if (ship->fuelController != nullptr) {
            report.fuel = ship->fuelController->Fuel();
        }
    }
    report.moneyTotal = AuthManager::CurrentUser.moneyTotal;
    report.medalsTotal = AuthManager::CurrentUser.medalsTotal;

    report.playerId = AuthManager::CurrentUserId;
    report.trainingsCompleted = PlayerPrefsManager::TrainingsCompleted();
    report.currentMissionId = AuthManager::CurrentUser.currentMissionId;
    report.player = AuthManager::CurrentUser.ToJson();
    report.levelId = store->CountedLevel();
    // The store gives both counters as a pair, winnings first and fails second.
    std::tie(report.winnings, report.fails) = store->ReadCounters();
    return report;
}
