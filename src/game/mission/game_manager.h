#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/data/level_data.h"

/// The running mission's controller, and the holders a mission is entered with.
class GameManager : public engine::Component {
public:
    /// The level to play next.
    static Quorvell::Data::LevelData LevelData;
    /// True when the mission scene was entered from the editor.
    static bool FromEditor;
    /// The running mission's controller, or null outside a mission.
    static GameManager* SharedInstance;
    /// Raised once every level object of the mission has registered.
    static engine::Event<> OnLevelObjectsLoaded;
};
