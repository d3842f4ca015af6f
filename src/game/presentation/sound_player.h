#pragma once

#include <string>

#include "engine/core/component.h"

/// Plays a named effect of the audio manager when its object is shown and another when it is
/// hidden (a panel's open and close sounds).
class SoundPlayer : public engine::Component {
public:
    /// Scene setting: the effect played when the object is shown; empty for none.
    std::string soundOnEnable;
    /// Scene setting: the effect played when the object is hidden; empty for none.
    std::string soundOnDisable;

    /// Plays `soundOnEnable`.
    void OnEnable() override;
    /// Plays `soundOnDisable`.
    void OnDisable() override;
};
