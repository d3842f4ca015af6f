#pragma once

namespace engine {
class GameObject;
class SpriteCache;
}  // namespace engine

class MessageBox;
class TrainingManager;

/// The training's panels of the mission screen: the message box (the commander's dialog that
/// slides in over a fading shade, its messages popping up one by one above a next button) and
/// the "continue training" popup of the first training. Both are built inactive under the
/// mission canvas.
class TrainingPanels {
public:
    /// The message box, with its look and animation settings.
    static MessageBox* BuildMessageBox(engine::GameObject* canvas, engine::SpriteCache* sprites);
    /// The popup whose button hides it and shows the training's next flow.
    static engine::GameObject* BuildContinuePopup(engine::GameObject* canvas,
                                                  TrainingManager* training);
};
