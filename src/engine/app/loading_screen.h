#pragma once

#include <string>

#include "engine/render/screen_layer.h"

namespace engine {

class RenderBackend;
class World;

/// What the player sees while a scene loads: a dark screen over everything with the game's
/// name, a rounded progress bar and the percentage done. A screen layer of the render system
/// while shown; it fades with its alpha.
class LoadingScreen : public ScreenLayer {
public:
    /// Drawn above every canvas.
    static constexpr int SORT_ORDER = 30000;
    /// The name shown.
    static constexpr const char* TITLE = "Quorvell";

    /// A hidden loading screen for `world`.
    explicit LoadingScreen(World& world);
    ~LoadingScreen() override;
    LoadingScreen(const LoadingScreen&) = delete;
    LoadingScreen& operator=(const LoadingScreen&) = delete;

    /// Shows the screen at full opacity with the progress at 0.
    void Show();
    /// Hides the screen.
    void Hide();
    /// True while shown.
    bool IsShown() const { return shown; }
    /// The progress shown, 0..1.
    float Progress() const { return progress; }
    /// Sets the progress shown (clamped to 0..1).
    void SetProgress(float value);
    /// Opacity of the whole screen, 0..1.
    float Alpha() const { return alpha; }
    /// Sets the opacity (fading out).
    void SetAlpha(float value);
    /// The percentage text shown ("45%").
    std::string PercentText() const;

    int ScreenSortOrder() const override { return SORT_ORDER; }
    void DrawScreen(RenderBackend& backend) override;

private:
    World* world;
    float progress = 0.0f;
    float alpha = 1.0f;
    bool shown = false;
};

}  // namespace engine
