#pragma once

/// A body that may pass through the level objects unharmed (the ship while a barrier or
/// invisibility runs). The collision rules of the objects ask it; the ship implements it.
class IInvincible {
public:
    virtual ~IInvincible() = default;
    /// True while the body is unharmed by what it hits.
    virtual bool IsInvincible() const = 0;
};
