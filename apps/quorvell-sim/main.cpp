// quorvell-sim: plays one mission of the game (or its main screen) headless and reports what
// happened as JSON.
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/sim/editor_runner.h"
#include "game/sim/editor_script.h"
#include "game/sim/mission_content.h"
#include "game/sim/mission_runner.h"
#include "game/sim/pointer_script.h"
#include "game/sim/proof_replay.h"
#include "game/sim/sim_options.h"
#include "services/docdb/replay_process_verifier.h"
#include "services/remote/remote_backend.h"

namespace {

constexpr const char* PROGRAM = "quorvell-sim";
// Callers can tell the outcomes apart by status: 2 for input that cannot be used, 1 for a run or
// report that failed, and 3 for a replay that ran to its verdict without landing.
constexpr int EXIT_BAD_INPUT = 2;
constexpr int EXIT_RUN_FAILED = 1;
constexpr int EXIT_NO_LANDING = 3;

// Returns the code it was given, so a caller can print and leave in one statement. Only bad input
// adds the hint about --help.
int Fail(const std::string& message, int code) {
    std::cerr << PROGRAM << ": " << message << "\n";
    if (code == EXIT_BAD_INPUT) {
        std::cerr << "Run '" << PROGRAM << " --help' for the options.\n";
    }
    return code;
}

// The setup the options ask for from local files; throws std::runtime_error for files that
// cannot be used. A run on a server without --content downloads its configuration later.
MissionSetup SetupFrom(const SimOptions& options) {
    MissionSetup setup;
    // Only a backend URL without a content folder skips this step. With neither given the bundled
    // folder is read, and with both the given folder wins.
    if (!options.contentDir.empty() || options.backendUrl.empty()) {
        MissionContent::LoadConfiguration(options.contentDir.empty()
                                              ? MissionContent::BundledDir()
                                              : std::filesystem::path(options.contentDir),
                                          setup);
    }
    if (!options.levelFile.empty()) {
        setup.level = MissionContent::LoadLevel(options.levelFile);
    }
    setup.routes = options.routes;
    if (!options.scriptFile.empty()) {
        setup.script = PointerScript::Load(options.scriptFile);
    }
    setup.seed = options.seed;
    setup.fps = options.fps;
    setup.maxSeconds = options.maxSeconds;
    setup.fromEditor = options.fromEditor;
    setup.trainingsCompleted = options.trainingsCompleted;
    setup.dataDir = options.dataDir;
    setup.screenshots = options.screenshots;
    setup.serverUrl = options.backendUrl;
    setup.levelId = options.levelId;
    setup.width = options.width;
    setup.height = options.height;
    setup.language = options.language;
    if (!options.userFile.empty()) {
        setup.user = MissionContent::LoadUserSeed(options.userFile);
    }
    setup.bonuses = options.bonuses;
    setup.scene = options.scene;
    // Either source counts as a level: a file, or an id above zero. With no file and id 0 this is
    // false.
    setup.hasLevel = !options.levelFile.empty() || options.levelId > 0;
    if (!options.now.empty()) {
        setup.now = Quorvell::Data::DateTime::FromIso8601(options.now);
    }
    setup.followScenes = options.followScenes;
    setup.reads = options.reads;
    setup.training = options.training;
    setup.messagesAuto = options.messagesAuto;
    // The training levels are read from the bundled folder even when the options name another
    // content folder.
    if (options.training > 0) {
        setup.trainingLevels = MissionContent::LoadTrainingLevels(MissionContent::BundledDir());
    }
    // Runs last because it needs the loaded script beside the routes. Throwing the message lets
    // both callers report it as bad input, just like a file that does not load.
    if (std::string error;
        !SimCommandLine::CheckRoutesAndScript(setup.routes, setup.script, error)) {
        throw std::runtime_error(error);
    }
    return setup;
}

// Writes the report where the options say; the exit status.
int WriteReport(const SimOptions& options, const std::string& text) {
    if (options.reportFile.empty()) {
        std::cout << text;
        return 0;
    }
    // Truncating replaces an earlier report, so the file holds one JSON document and not several
    // in a row.
    std::ofstream out(options.reportFile, std::ios::trunc);
    out << text;
    // A file that could not be opened is caught here too, since the stream is then already in a
    // failed state.
    if (!out) {
        return Fail("the report could not be written to " + options.reportFile, EXIT_RUN_FAILED);
    }
    return 0;
}

// --scene Editor: the script's steps run in the editor, reported as JSON.
int RunEditor(const SimOptions& options) {
    EditorSetup setup;
    std::vector<EditorStep> steps;
    try {
        // A mission setup serves as a temporary carrier, because LoadConfiguration fills that
        // type. Only the game data, the localization and the content folder are handed on to the
        // editor.
        MissionSetup content;
        MissionContent::LoadConfiguration(options.contentDir.empty()
                                              ? MissionContent::BundledDir()
                                              : std::filesystem::path(options.contentDir),
                                          content);
        setup.gameData = std::move(content.gameData);
        setup.localization = std::move(content.localization);
        setup.contentDir = content.contentDir;
        if (!options.editLevelFile.empty()) {
            setup.level = MissionContent::LoadLevel(options.editLevelFile);
        }
        steps = EditorScript::Load(options.editorScriptFile);
    } catch (const std::exception& e) {
        return Fail(e.what(), EXIT_BAD_INPUT);
    }
    setup.language = options.language.empty() ? "en" : options.language;
    setup.width = options.width;
    setup.height = options.height;
    setup.admin = options.admin;
    setup.serverUrl = options.backendUrl;
    setup.dataDir = options.dataDir;
    // Levels published into the local store are proven by this very runner, as the server
    // proves them with its own.
    std::error_code ignored;
    // With an error code, read_symlink returns an empty path on failure instead of throwing. That
    // matters here, between the try blocks.
    setup.proofRunner = services::ReplayProcessVerifier::RunnerBeside(
        std::filesystem::read_symlink("/proc/self/exe", ignored));
    // Declared outside the try blocks so that building the runner and running the script can end
    // with different statuses: 1 for the first, 2 for the second.
    std::unique_ptr<EditorRunner> runner;
    try {
        runner = std::make_unique<EditorRunner>(std::move(setup));
    } catch (const std::exception& e) {
        return Fail(e.what(), EXIT_RUN_FAILED);
    }
    nlohmann::json report;
    try {
        report = runner->RunScript(steps, options.routes);
    } catch (const std::exception& e) {
        // An exception during the script counts as bad input, and the script's file name is put in
        // front so the user knows which file to look at.
        return Fail(options.editorScriptFile + ": " + e.what(), EXIT_BAD_INPUT);
    }
    return WriteReport(options, report.dump(2) + "\n");
}

// --replay: the level's recorded landing flown again, reported as JSON.
int RunReplay(const SimOptions& options) {
    // A level id is not enough for a replay, as only the file is looked at here.
    if (options.levelFile.empty()) {
        return Fail("--replay replays the proof of a --level file; give one", EXIT_BAD_INPUT);
    }
    MissionSetup setup;
    try {
        setup = ProofReplay::SetupFor(SetupFrom(options));
    } catch (const std::exception& e) {
        return Fail(options.levelFile + ": " + e.what(), EXIT_BAD_INPUT);
    }
    ProofVerdict verdict;
    try {
        // The setup is moved into the run and must not be read afterwards.
        verdict = ProofReplay::Run(std::move(setup));
    } catch (const std::exception& e) {
        return Fail(e.what(), EXIT_RUN_FAILED);
    }
    const nlohmann::json report = {{"replay",
                                    {{"landed", verdict.landed},
                                     {"landingSeconds", verdict.landingSeconds},
                                     {"recordedSeconds", verdict.recordedSeconds},
                                     {"frames", verdict.frames},
                                     {"reason", verdict.reason}}}};
    // The report is written before the landing decides the status, so a failed landing still
    // leaves its reason behind. If the write itself fails, that status is returned instead of 3.
    const int written = WriteReport(options, report.dump(2) + "\n");
    if (written != 0) {
        return written;
    }
    return verdict.landed ? 0 : EXIT_NO_LANDING;
}

}  // namespace

// Chooses one of three runs: the editor first, then the replay, and otherwise a mission. Each of
// them ends in WriteReport, which is where the JSON leaves the program.
int main(int argc, char** argv) {
    std::string error;
    std::optional<SimOptions> options =
        SimCommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        return Fail(error, EXIT_BAD_INPUT);
    }
    if (options->help) {
        std::cout << SimCommandLine::HelpText(PROGRAM);
        return 0;
    }
    if (options->scene == "Editor") {
        return RunEditor(*options);
    }
    if (options->replay) {
        return RunReplay(*options);
    }
    MissionSetup setup;
    try {
        setup = SetupFrom(*options);
    } catch (const std::exception& e) {
        return Fail(e.what(), EXIT_BAD_INPUT);
    }
    if (!options->reportFile.empty()) {
        // Opening for append creates a missing file but keeps existing text, so a bad path is
        // found before the mission is played and an old report survives a run that fails later.
        // The setup is loaded first, so bad input files leave no empty report.
        std::ofstream probe(options->reportFile, std::ios::app);
        if (!probe) {
            return Fail("the report cannot be written to " + options->reportFile, EXIT_BAD_INPUT);
        }
    }
    SimReport report;
    try {
        // The exact opposite of the test in SetupFrom, so the configuration is loaded once, either
        // from files there or from the server here. A failed download counts as a failed run,
        // status 1, not as bad input.
        if (!options->backendUrl.empty() && options->contentDir.empty()) {
            MissionContent::DownloadConfiguration(
                services::RemoteBackend::ConfigBase(options->backendUrl), setup);
        }
        // The download has to come first, since the runner takes the setup over.
        MissionRunner runner(std::move(setup));
        report = runner.Run();
    } catch (const std::exception& e) {
        return Fail(e.what(), EXIT_RUN_FAILED);
    }
    return WriteReport(*options, report.ToJson().dump(2) + "\n");
}
