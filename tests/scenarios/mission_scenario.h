#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/vec2.h"
#include "game/data/level_data.h"
#include "game/data/level_object_data.h"
#include "game/sim/mission_runner.h"
#include "game/sim/mission_setup.h"

// Small levels and runs of the real mission scene for the scenario tests.
namespace scenario {

// Where the ship waits for its route with the bundled configuration.
constexpr engine::Vec2 SHIP_WAIT{0.0f, -8.5f};
// Where the test levels put their planet.
constexpr engine::Vec2 PLANET_AT{0.0f, 5.0f};

// A level object of `type` named `id` at (x, y), scaled by `scale` when it is above 0.
Quorvell::Data::LevelObjectData Object(const std::string& type, const std::string& id, float x,
                                       float y, float scale = 0.0f);
// A level of `objects`, with a planet at PLANET_AT first unless `withPlanet` is false.
Quorvell::Data::LevelData Level(std::vector<Quorvell::Data::LevelObjectData> objects = {},
                                bool withPlanet = true);
// The files of every level that ships with the game, published and training.
std::vector<std::filesystem::path> BundledLevels();
// A run setup on the bundled configuration (read once per process), short and quiet.
MissionSetup Setup(Quorvell::Data::LevelData level);
// A route from the ship straight up to the planet.
SimRoute RouteToPlanet();
// Steps `runner` until its ship waits for a route; fails the test when it never does.
void WaitForShip(MissionRunner& runner);
// Draws `route` from the ship by hand (press, a movement per frame, release).
void Draw(MissionRunner& runner, const SimRoute& route);
// The number of events of `type` the runner recorded.
int Count(const MissionRunner& runner, const std::string& type);
// The number of events of `type` in `report`.
int Count(const SimReport& report, const std::string& type);
// The active copies of the pooled kind `name` in the running scene.
int ActiveCopies(const MissionRunner& runner, const std::string& name);

}  // namespace scenario
