/*
 * Turns primary pointer events into performed actions. OnPointerEvent updates the shared position
 * and the pressing pointer first, then PerformAll walks the enabled maps for actions with the
 * matching binding. RunInitialChecks uses the same walk, limited to one map, to give a newly
 * enabled map the last known position.
 */
#include "engine/input/input_actions.h"

namespace engine {

InputActions::InputActions() {
    // This map must be added first, because Player() returns the front of the list.
    InputActionMap& player = AddActionMap(PLAYER);
    player.AddAction(MOUSE_POSITION, InputActionType::Value, InputBinding::PointerPosition);
    player.AddAction(MOUSE_LEFT, InputActionType::Button, InputBinding::PointerPress);
}

InputActionMap& InputActions::AddActionMap(std::string name) {
    maps.push_back(std::make_unique<InputActionMap>(std::move(name)));
    return *maps.back();
}

InputActionMap* InputActions::FindActionMap(const std::string& name) const {
    for (const auto& map : maps) {
        if (map->Name() == name) {
            return map.get();
        }
    }
    return nullptr;
}

void InputActions::PerformAll(InputBinding binding, const InputValue& value,
                              const InputActionMap* only) {
    // Handlers may add maps or actions; walk by index and only over what existed.
    size_t mapCount = maps.size();
    for (size_t m = 0; m < mapCount; ++m) {
        InputActionMap& map = *maps[m];
        if (!map.IsEnabled() || (only && only != &map)) {
            continue;
        }
        size_t actionCount = map.Actions().size();
        // The enabled state is tested before each action, so a handler that disables its map stops
        // the remaining ones.
        for (size_t a = 0; a < actionCount && map.IsEnabled(); ++a) {
            InputAction& action = *map.Actions()[a];
            if (action.Binding() == binding) {
                action.Perform(value);
            }
        }
    }
}

void InputActions::RunInitialChecks() {
    for (size_t m = 0; m < maps.size(); ++m) {
        InputActionMap* map = maps[m].get();
        // The check is used up even when no position is known yet; the map then waits for a
        // pointer event.
        if (map->TakeInitialCheck() && positionKnown) {
            PerformAll(InputBinding::PointerPosition, {position, false}, map);
        }
    }
}

void InputActions::OnPointerEvent(const PointerEvent& event) {
    if (!IsPrimary(event.pointerId)) {
        return;
    }
    // Compared before the stored position is overwritten, or a release could not tell that it
    // moved.
    bool moved = !positionKnown || event.position != position;
    position = event.position;
    positionKnown = true;
    InputValue value{event.position, false};
    switch (event.phase) {
        case PointerPhase::Down:
            // The first pointer down owns the press. If the mouse holds it and finger 1 lands,
            // only the position performs, and lifting that finger performs nothing.
            if (pressingPointer < 0) {
                pressingPointer = event.pointerId;
                PerformAll(InputBinding::PointerPress, {event.position, true});
            }
            PerformAll(InputBinding::PointerPosition, value);
            break;
        case PointerPhase::Move:
            PerformAll(InputBinding::PointerPosition, value);
            break;
        case PointerPhase::Up:
            if (pressingPointer != event.pointerId) {
                break;
            }
            if (moved) {
                PerformAll(InputBinding::PointerPosition, value);
            }
            // Cleared before the handlers run, so IsPrimaryPressed() is already false inside them.
            pressingPointer = -1;
            PerformAll(InputBinding::PointerPress, {event.position, false});
            break;
    }
}

}  // namespace engine
