#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/data/level_data.h"
#include "game/sim/editor_runner.h"

namespace editor_scenario {

/// An editor session on the bundled configuration, with a stored level when given.
EditorSetup Setup(std::optional<Quorvell::Data::LevelData> level = std::nullopt);
/// The ids of the placed objects, in placement order (twins marked).
std::vector<std::string> Ids(const EditorRunner& runner);

}  // namespace editor_scenario
