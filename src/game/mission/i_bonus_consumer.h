#pragma once

#include <map>
#include <string>

/// What the ship needs of the bonuses it carries, which sit in a later subsystem: their
/// configuration step and the equipped quantities it writes back to the player.
class IBonusConsumer {
public:
    virtual ~IBonusConsumer() = default;
    /// Reads the bonuses' configuration; called when the ship takes its own.
    virtual void InitializeData() = 0;
    /// Equipped bonus id to units left.
    virtual const std::map<std::string, int>& EquippedBonuses() const = 0;
};
