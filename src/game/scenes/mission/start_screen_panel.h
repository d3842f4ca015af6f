#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/subscription.h"
#include "engine/ui/text.h"

/// The ready card of the mission screen: it names the level and steps aside by itself as soon
/// as the player begins a route, so it never stands between the finger and the field. While
/// the loading screen is still fading out the card waits, so nothing of it shows through.
class StartScreenPanel : public engine::Component {
public:
    /// Shows the level's title, when it has one, in place of the general heading.
    engine::Text* levelTitle = nullptr;
    /// The general heading, shown for a level without a title.
    engine::GameObject* heading = nullptr;
    /// The card itself, kept hidden until the loading screen is gone.
    engine::GameObject* card = nullptr;

    /// Names the level and starts watching for the first route.
    void OnEnable() override;
    /// Shows the card once the loading screen is gone.
    void Update() override;
    /// Stops watching.
    void OnDisable() override;
    /// Hides the card.
    void Hide();

private:
    engine::Subscription routeSubscription;
};
