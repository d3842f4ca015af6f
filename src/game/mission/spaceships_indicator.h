#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine {
class Slider;
}

class Spaceship;

/// The ships bar of the mission screen: counts the ships used and crosses out the lost ones.
class SpaceshipsIndicator : public engine::Component {
public:
    /// Scene setting: the ship.
    Spaceship* spaceship = nullptr;
    /// Scene setting: the bar; its value is the number of ships used so far.
    engine::Slider* sliderSpaceships = nullptr;
    /// Scene setting: one cross per ship slot, shown for a lost ship.
    std::vector<engine::GameObject*> crosses;

    /// Hides itself in editor runs; otherwise follows the ship's landings and losses.
    void Awake() override;
    /// Sets the bar's maximum to the ship count.
    void Start() override;
    /// One more ship used.
    void Increment();
    /// One more ship used, and lost: its cross shows.
    void IncrementWithCross();
};
