#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/subscription.h"

/// What the back key (Escape, the phone's back key) does on a screen: the topmost panel that
/// is showing goes back (closes, or returns to the panel it came from); with no panel open the
/// screen's own answer runs (a mission pauses, a menu asks before quitting). One per scene,
/// on the scene's canvas; panels are listed as the scene is built, later ones counting as on
/// top of earlier ones.
class BackNavigation : public engine::Component {
public:
    /// Scene setting: what back does when no listed panel is showing; may be empty.
    std::function<void()> onNothingOpen;

    /// Lists `panel`: while it is showing, back runs `goBack`. Panels listed later are on top.
    void AddPanel(engine::GameObject& panel, std::function<void()> goBack);
    /// Does what the back key does now.
    void GoBack();

    /// Starts listening to the back key.
    void OnEnable() override;
    /// Stops listening.
    void OnDisable() override;

private:
    struct Entry {
        engine::Handle<engine::GameObject> panel;
        std::function<void()> goBack;
    };
    std::vector<Entry> panels;
    engine::Subscription backSubscription;
};
