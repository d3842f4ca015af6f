#pragma once

/// Marks an obstacle: the ship is destroyed when it collides with one.
class IObstacle {
public:
    virtual ~IObstacle() = default;
};
