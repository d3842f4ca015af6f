#pragma once

namespace engine {
class Button;
class GameObject;
class Scene;
class SpriteCache;
}  // namespace engine

class BonusesManager;
class EquipBonusesPanel;
class FuelBar;
class PauseManager;
class SpaceshipsIndicator;

/// The parts of the mission screen the scene wires to the ship and the controller.
struct MissionHudParts {
    engine::GameObject* canvas = nullptr;           ///< the mission canvas
    FuelBar* fuelBar = nullptr;                     ///< the fuel bar
    SpaceshipsIndicator* shipsIndicator = nullptr;  ///< the ships bar
    engine::Button* pauseButton = nullptr;          ///< the pause button
    PauseManager* pauseMenu = nullptr;              ///< the pause menu (inactive)
    engine::GameObject* bonusContainer = nullptr;   ///< holds the equip-bonus button
    BonusesManager* bonusBar = nullptr;             ///< the bonus slots
    EquipBonusesPanel* equipPanel = nullptr;        ///< the equip panel (inactive)
    engine::GameObject* startScreen = nullptr;      ///< the ready card (inactive)
    engine::GameObject* completedScreen = nullptr;  ///< the completed screen (inactive)
    engine::GameObject* failedScreen = nullptr;     ///< the failed screen (inactive)
};

/// The mission's heads-up display: a top bar with the pause button, the fuel bar and the
/// ships bar, the bonus bar at the bottom, and the panels that come and go (ready card, equip
/// panel, pause menu, result screens).
class MissionHud {
public:
    /// Sorting order of the mission canvas over the field.
    static constexpr int CANVAS_ORDER = 10;

    /// Builds the display as a root of `scene` for a mission of `shipCount` ships.
    static MissionHudParts Build(engine::Scene& scene, engine::SpriteCache* sprites, int shipCount);
};
