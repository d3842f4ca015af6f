#include "game/scenes/mission/start_screen_panel.h"

#include "engine/core/game_object.h"
#include "game/mission/mission_events.h"

void StartScreenPanel::OnEnable() {
    routeListener = MissionEvents::OnRouteStarted.AddListener([this] { Hide(); });
}

void StartScreenPanel::OnDisable() {
    MissionEvents::OnRouteStarted.RemoveListener(routeListener);
    routeListener = 0;
}

void StartScreenPanel::Hide() {
    GetGameObject().SetActive(false);
}
