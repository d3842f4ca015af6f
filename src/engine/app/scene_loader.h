#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/subscription.h"
#include "engine/ui/scene_event.h"

namespace engine {

class AsyncOperation;
class LoadingScreen;

/// Loads scenes by name behind the loading screen: shows it, lets the scene manager build the
/// scene over the following frames, reports the progress (rising only, ending at 1) and fades
/// the screen out once the new scene is active. Presses reach no interface element while it
/// loads. Keep it in the scene that survives loads (an object given to DontDestroyOnLoad).
class SceneLoader : public Component {
public:
    /// Seconds of real time the screen takes to fade out.
    static constexpr float FADE_SECONDS = 0.25f;

    /// Raised with the share of the load done, 0..1; each value is higher than the last.
    SceneEvent<float> OnProgress;
    /// Raised with the scene's name once it is the active scene.
    SceneEvent<std::string> OnLoaded;

    /// A loader with a hidden loading screen.
    SceneLoader();
    ~SceneLoader() override;

    /// Starts loading `sceneName`. An unknown name, or a load already under way, is logged as
    /// an error and returns false; nothing else changes.
    bool LoadScene(const std::string& sceneName);
    /// True from LoadScene until the scene is active.
    bool IsLoading() const { return static_cast<bool>(operation); }
    /// The last progress reported, 0..1 (0 before any load).
    float Progress() const { return reported < 0.0f ? 0.0f : reported; }
    /// The loading screen.
    LoadingScreen& Screen();

    void Update() override;
    void OnDestroy() override;

private:
    void Report(float progress);
    void Finish();
    void BlockInput(bool blocked);

    std::unique_ptr<LoadingScreen> screen;
    std::shared_ptr<AsyncOperation> operation;
    Subscription completedSubscription;
    std::string loadingName;
    float reported = -1.0f;
    float fadeLeft = 0.0f;
};

}  // namespace engine
