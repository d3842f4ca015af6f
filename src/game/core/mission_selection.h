#pragma once

#include "game/data/level_data.h"

/// Which mission the mission scene plays: the process-wide holders that the level loading,
/// the editor's test run and the scene change set before the mission scene is loaded. They
/// live here, below every subsystem that sets or reads them; the mission controller names
/// them as GameManager::LevelData and GameManager::FromEditor.
class MissionSelection {
public:
    /// The level to play next.
    static Quorvell::Data::LevelData LevelData;
    /// True when the mission scene was entered from the editor.
    static bool FromEditor;

    /// True when a level is held in LevelData (it differs from an empty record).
    static bool HasLevelData();
};
