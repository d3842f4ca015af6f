#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

/// The ready card of the mission screen: it names the level and steps aside by itself as soon
/// as the player begins a route, so it never stands between the finger and the field.
class StartScreenPanel : public engine::Component {
public:
    /// Shows the level's title, when it has one, in place of the general heading.
    engine::Text* levelTitle = nullptr;
    /// The general heading, shown for a level without a title.
    engine::GameObject* heading = nullptr;

    /// Names the level and starts watching for the first route.
    void OnEnable() override;
    /// Stops watching.
    void OnDisable() override;
    /// Hides the card.
    void Hide();

private:
    engine::ListenerId routeListener = 0;
};
