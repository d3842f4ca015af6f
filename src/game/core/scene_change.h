#pragma once

#include "game/core/const.h"

/// The one way every part of the game changes scene: behind the loading screen when the
/// running scenes have a scene loader, directly otherwise.
class SceneChange {
public:
    /// Loads `scene` by its name, first noting whether the scene being left is the editor.
    static void LoadScene(Const::Scene scene);
    /// True while the loading screen is up, fading out included.
    static bool LoadingScreenShown();
};
