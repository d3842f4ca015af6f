#pragma once

/// Marks a projectile fired by the ship's weapons: what a sentinel and an asteroid take a hit
/// from, besides a gate's beam.
class IProjectile {
public:
    virtual ~IProjectile() = default;
};
