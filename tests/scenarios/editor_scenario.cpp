/*
 * Prepares editor sessions for the scenario tests and helps them wait on a running editor and read
 * its objects. Setup fills a fresh session from configuration that is loaded once per process; the
 * other two work on the runner built from it.
 */
#include "editor_scenario.h"

#include <chrono>
#include <thread>

#include "game/editor/editor_manager.h"
#include "game/editor/editor_object.h"
#include "game/sim/mission_content.h"
#include "game/sim/mission_setup.h"

namespace editor_scenario {

EditorSetup Setup(std::optional<Quorvell::Data::LevelData> level) {
    // Loaded on the first call and shared afterwards. The fields are copied out below, so a test
    // can change its limits without affecting the next one.
    static const MissionSetup bundled = [] {
        MissionSetup made;
        MissionContent::LoadConfiguration(MissionContent::BundledDir(), made);
        return made;
    }();
    EditorSetup setup;
    setup.gameData = bundled.gameData;
    setup.localization = bundled.localization;
    setup.contentDir = bundled.contentDir;
    setup.level = std::move(level);
    return setup;
}

bool WaitFor(EditorRunner& runner, const std::function<bool()>& done) {
    // `done` is checked before each frame, so a condition that already holds runs none.
    for (int i = 0; i < 3000 && !done(); ++i) {
        runner.Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

std::vector<std::string> Ids(const EditorRunner& runner) {
    std::vector<std::string> ids;
    for (const EditorObject* obj : runner.Manager().editorObjects) {
        // A twin has the same id as its partner, and the apostrophe tells them apart.
        ids.push_back(obj->isTwin ? obj->objectId + "'" : obj->objectId);
    }
    return ids;
}

}  // namespace editor_scenario
