#pragma once

namespace engine {
class GameObject;
}

class TopBarController;

/// Builds the player's bar (lives with the recharge countdown, medals, money, the name box)
/// on a canvas: the full bar of the main screen, or a slim strip for the mission screen.
class TopBarView {
public:
    /// How the bar is laid out.
    enum class Layout { Full, Strip };

    /// Builds the bar `fromTop` canvas units below the canvas's top edge; returns its
    /// controller (on the bar's object).
    static TopBarController* Build(engine::GameObject* canvas, Layout layout, float fromTop);
};
