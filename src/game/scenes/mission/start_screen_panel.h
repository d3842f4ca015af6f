#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"

/// The ready card of the mission screen: it steps aside by itself as soon as the player
/// begins a route, so it never stands between the finger and the field.
class StartScreenPanel : public engine::Component {
public:
    /// Starts watching for the first route.
    void OnEnable() override;
    /// Stops watching.
    void OnDisable() override;
    /// Hides the card.
    void Hide();

private:
    engine::ListenerId routeListener = 0;
};
