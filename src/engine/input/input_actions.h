#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/vec2.h"
#include "engine/input/input_action_map.h"
#include "engine/input/pointer_event.h"

namespace engine {

/// The input-actions facility: action maps fed by the primary pointer (the mouse, pointer 0,
/// and the first finger, pointer 1). It holds the map "Player" with "MousePosition" (value,
/// screen pixels: performed on every move and on press) and "MouseLeft" (button: performed
/// with true on press and false on release). On a press "MouseLeft" performs before
/// "MousePosition"; on a release that also moved, "MousePosition" performs first.
class InputActions : public PointerListener {
public:
    static constexpr int POINTER_PRIORITY = 100;                    ///< after the interface
    static constexpr const char* PLAYER = "Player";                 ///< the default map
    static constexpr const char* MOUSE_POSITION = "MousePosition";  ///< its position action
    static constexpr const char* MOUSE_LEFT = "MouseLeft";          ///< its press action

    /// The facility with the "Player" map (disabled until enabled).
    InputActions();

    /// Adds a map; returns it (the reference stays valid).
    InputActionMap& AddActionMap(std::string name);
    /// The map called `name`, or null.
    InputActionMap* FindActionMap(const std::string& name) const;
    /// The "Player" map.
    InputActionMap& Player() const { return *maps.front(); }

    /// True while the primary pointer is pressed (whatever the maps' state).
    bool IsPrimaryPressed() const { return pressingPointer >= 0; }
    /// The primary pointer's last position, screen pixels.
    Vec2 PrimaryPosition() const { return position; }
    /// True for the pointers that count as primary (the mouse and the first finger).
    static bool IsPrimary(int pointerId) { return pointerId == 0 || pointerId == 1; }

    /// 100: after the interface, which runs at 0.
    int PointerPriority() const override { return POINTER_PRIORITY; }
    /// Turns a pointer event into the actions it performs.
    void OnPointerEvent(const PointerEvent& event) override;
    /// Lets newly enabled maps report the current position (driven by the input system at the
    /// start of each input phase).
    void RunInitialChecks();

private:
    void PerformAll(InputBinding binding, const InputValue& value,
                    const InputActionMap* only = nullptr);

    std::vector<std::unique_ptr<InputActionMap>> maps;
    Vec2 position;
    bool positionKnown = false;
    int pressingPointer = -1;
};

}  // namespace engine
