/*
 * Fills the ready card with the level's title or the general heading, holds it back while the
 * loading screen shows, and puts it away when a route starts.
 */
#include "game/scenes/mission/start_screen_panel.h"

#include "game/core/scene_change.h"
#include "game/mission/game_manager.h"
#include "game/mission/mission_events.h"

void StartScreenPanel::OnEnable() {
    const std::string& title = GameManager::LevelData.title;
    if (levelTitle != nullptr) {
        levelTitle->SetText(title);
        levelTitle->GetGameObject().SetActive(!title.empty());
    }
    if (heading != nullptr) {
        heading->SetActive(title.empty());
    }
    routeSubscription = MissionEvents::OnRouteStarted.Subscribe([this] { Hide(); });
    if (card != nullptr) {
        card->SetActive(!SceneChange::LoadingScreenShown());
    }
}

void StartScreenPanel::Update() {
    if (card != nullptr && !card->ActiveSelf() && !SceneChange::LoadingScreenShown()) {
        card->SetActive(true);
    }
}

void StartScreenPanel::OnDisable() {
    routeSubscription.Reset();
}

void StartScreenPanel::Hide() {
    // This deactivates the panel's own object, not just the card: Update would show a card hidden
    // alone again.
    GetGameObject().SetActive(false);
}
