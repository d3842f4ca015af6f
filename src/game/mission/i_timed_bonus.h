#pragma once

/// A bonus on the ship that runs for a while (the barrier, invisibility); the ship ends every
/// running one when it is destroyed or lands.
class ITimedBonus {
public:
    virtual ~ITimedBonus() = default;
    /// True while the bonus runs.
    virtual bool Enabled() const = 0;
    /// Ends the bonus.
    virtual void Disable() = 0;
};
