/*
 * Builds the levels, setups and routes that the scenario tests feed to a MissionRunner, and drives
 * or queries the running mission for them. A test usually passes a level through `Setup`, creates
 * a runner from the result, waits for the ship, and then draws by hand or lets the setup's routes
 * fly. Results are read back by counting recorded events or active pooled copies. The bundled
 * configuration is shared by all setups of the process, and each test gets its own copy of it.
 */
#include "mission_scenario.h"

#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "game/core/object_pooler.h"
#include "game/mission/spaceship.h"
#include "game/scenes/templates/template_registry.h"
#include "game/sim/mission_content.h"
#include "game/sim/route_pilot.h"

namespace scenario {

Quorvell::Data::LevelObjectData Object(const std::string& type, const std::string& id, float x,
                                       float y, float scale) {
    Quorvell::Data::LevelObjectData object(type, id);
    object.transform.posX = {x};
    object.transform.posY = {y};
    object.transform.rotZ = {0.0f};
    // A scale of 0, the default, leaves the scale lists as the object's constructor made them.
    if (scale > 0.0f) {
        object.transform.scaleX = {scale, scale};
        object.transform.scaleY = {scale, scale};
    }
    object.keepEnabled = true;
    return object;
}

std::vector<std::filesystem::path> BundledLevels() {
    std::vector<std::filesystem::path> files;
    for (const char* folder : {"published", "training"}) {
        // Looks only at the folder itself, not at subfolders, and in no particular order; a folder
        // that does not exist throws.
        for (const auto& entry : std::filesystem::directory_iterator(MissionContent::BundledDir() /
                                                                     "levels" / folder)) {
            if (entry.path().extension() == ".json") {
                files.push_back(entry.path());
            }
        }
    }
    return files;
}

Quorvell::Data::LevelData Level(std::vector<Quorvell::Data::LevelObjectData> objects,
                                bool withPlanet) {
    Quorvell::Data::LevelData level;
    level.id = 7;
    level.title = "Scenario";
    level.authorName = "Tester";
    if (withPlanet) {
        level.levelObjects.push_back(Object("planet", "planet", PLANET_AT.x, PLANET_AT.y));
    }
    for (auto& object : objects) {
        level.levelObjects.push_back(std::move(object));
    }
    return level;
}

MissionSetup Setup(Quorvell::Data::LevelData level) {
    // Runs on the first call only, so log echo is also switched off from that moment on.
    static const MissionSetup bundled = [] {
        engine::Debug::SetEcho(false);
        return MissionContent::Bundled({});
    }();
    // A copy, so what one test changes in its setup never reaches the next.
    MissionSetup setup = bundled;
    setup.level = std::move(level);
    setup.maxSeconds = 40.0;
    return setup;
}

SimRoute RouteToPlanet() {
    // From the waiting point at y -8.5 this leads through y -4 to the planet at y 5, all at x 0.
    return {{0.0f, -4.0f}, PLANET_AT};
}

void WaitForShip(MissionRunner& runner) {
    // The ship may not exist during the first steps, hence the null check before asking whether it
    // is ready. A failed assertion returns from this helper only; the calling test carries on.
    ASSERT_TRUE(runner.StepUntil(
        [&] { return runner.Ship() != nullptr && RoutePilot::IsReady(*runner.Ship()); }, 10.0))
        << "the ship never got ready for a route";
}

// Needs a ship that is ready, so call `WaitForShip` first. The press lands on the ship's current
// position, and each traced point gets its own step before the release.
void Draw(MissionRunner& runner, const SimRoute& route) {
    const engine::Vec3 at = runner.Ship()->GetTransform().Position();
    runner.Press({at.x, at.y});
    runner.Step();
    for (const engine::Vec2& point : RoutePilot::Trace({at.x, at.y}, route)) {
        runner.Move(point);
        runner.Step();
    }
    runner.Release();
    runner.Step();
}

int Count(const MissionRunner& runner, const std::string& type) {
    int count = 0;
    for (const SimEvent& event : runner.Events()) {
        count += event.type == type ? 1 : 0;
    }
    return count;
}

int Count(const SimReport& report, const std::string& type) {
    return static_cast<int>(report.EventsOf(type).size());
}

int ActiveCopies(const MissionRunner& runner, const std::string& name) {
    (void)runner;
    const int index = TemplateRegistry::Mission().IndexOf(name);
    int active = 0;
    // An unknown name gives 0, the same as a kind with no active copies, so check the spelling
    // when a test expects 0.
    if (ObjectPooler::SharedInstance == nullptr || index < 0) {
        return 0;
    }
    for (engine::GameObject* copy : ObjectPooler::SharedInstance->PooledObjects(index)) {
        // The pool's list can hold copies that are switched off; only those active together with
        // their parents count.
        active += copy->ActiveInHierarchy() ? 1 : 0;
    }
    return active;
}

}  // namespace scenario
