#pragma once

namespace engine {
class GameObject;
class SpriteCache;
}  // namespace engine

class PauseManager;

/// The panels of the mission screen that come and go: the ready card, the pause menu and the
/// two result screens. Each is built inactive under the mission canvas; its buttons call the
/// running mission's controller.
class MissionScreens {
public:
    /// Lives an abort costs.
    static constexpr int ABORT_PRICE = 1;
    /// Medal slots on the completed screen (the most medals one mission pays).
    static constexpr int MEDAL_SLOTS = 4;

    /// The ready card: title, hint, author and the go button.
    static engine::GameObject* BuildStartScreen(engine::GameObject* canvas);
    /// The pause menu with its six buttons under "Panel/Buttons" (child 0 resumes).
    static PauseManager* BuildPauseMenu(engine::GameObject* canvas);
    /// The completed screen with its rewards panel.
    static engine::GameObject* BuildCompletedScreen(engine::GameObject* canvas,
                                                    engine::SpriteCache* sprites);
    /// The failed screen, with an opacity group.
    static engine::GameObject* BuildFailedScreen(engine::GameObject* canvas);
};
