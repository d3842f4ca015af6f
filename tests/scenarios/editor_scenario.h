#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/data/level_data.h"
#include "game/sim/editor_runner.h"

namespace editor_scenario {

/// An editor session on the bundled configuration, with a stored level when given.
EditorSetup Setup(std::optional<Quorvell::Data::LevelData> level = std::nullopt);
/// Runs frames until `done` holds (false after 3000); the store answers from a worker thread,
/// so each frame also gives it a moment.
bool WaitFor(EditorRunner& runner, const std::function<bool()>& done);
/// The ids of the placed objects, in placement order (twins marked).
std::vector<std::string> Ids(const EditorRunner& runner);

}  // namespace editor_scenario
