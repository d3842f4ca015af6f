/*
 * Turns the ship's two events, target reached and destroying, into one step of the bar each, with
 * a cross added for the second. The slider's value is the count itself, so the slot to cross out
 * is worked out from it.
 */
#include "game/mission/spaceships_indicator.h"

#include "engine/ui/slider.h"
#include "game/mission/game_manager.h"
#include "game/mission/spaceship.h"

void SpaceshipsIndicator::Awake() {
    if (GameManager::FromEditor) {
        GetGameObject().SetActive(false);
        return;
    }
    if (spaceship != nullptr) {
        spaceship->OnTargetReached.AddListener([this] { Increment(); });
        spaceship->OnDestroying.AddListener([this] { IncrementWithCross(); });
    }
}

void SpaceshipsIndicator::Start() {
    if (sliderSpaceships != nullptr) {
        sliderSpaceships->SetMaxValue(static_cast<float>(GameManager::LandingsMax()));
    }
}

void SpaceshipsIndicator::Increment() {
    if (sliderSpaceships != nullptr) {
        sliderSpaceships->SetValue(sliderSpaceships->Value() + 1.0f);
    }
}

void SpaceshipsIndicator::IncrementWithCross() {
    Increment();
    if (sliderSpaceships == nullptr) {
        return;
    }
    // Read after the step, so the value includes this ship: with 3 ships used the slot is 2, the
    // third cross.
    const int slot = static_cast<int>(sliderSpaceships->Value()) - 1;
    if (slot >= 0 && slot < static_cast<int>(crosses.size()) &&
        crosses[static_cast<size_t>(slot)]) {
        crosses[static_cast<size_t>(slot)]->SetActive(true);
    }
}
