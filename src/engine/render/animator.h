#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/animator_state.h"

namespace engine {

class RenderRegistry;

/// A small state machine of named states (sprite frames or callbacks) with transitions on
/// triggers, booleans or the end of a state, declared in code. The first state added is the
/// default. The render system steps every live animator once a frame, in the animation phase.
class Animator : public Component {
public:
    /// The `from` of a transition that may leave any state.
    static constexpr const char* ANY_STATE = "*";

    /// Adds a state (replacing one of the same name); returns it (the reference stays valid).
    AnimatorState& AddState(AnimatorState state);
    /// Adds a transition; transitions are tried in the order added.
    void AddTransition(std::string from, AnimatorCondition condition, std::string to);
    /// True when a state of that name exists.
    bool HasState(const std::string& name) const;

    /// Sets a trigger; it stays set until a transition uses it or ResetTrigger.
    void SetTrigger(const std::string& name);
    /// Clears a trigger.
    void ResetTrigger(const std::string& name);
    /// True while the trigger is set.
    bool IsTriggerSet(const std::string& name) const;
    /// Sets a boolean parameter.
    void SetBool(const std::string& name, bool value);
    /// A boolean parameter (false when never set).
    bool GetBool(const std::string& name) const;

    /// Enters `state` now, from its start; an unknown name logs a warning and returns false.
    bool Play(const std::string& state);
    /// The current state's name ("" before any state was entered).
    const std::string& CurrentState() const { return current; }
    /// Seconds spent in the current state (times the speed).
    float StateTime() const { return stateTime; }
    /// Progress through the current state, 0..1 (looping states start over).
    float NormalizedTime() const;
    /// Playback speed factor (1 unless set).
    float Speed() const { return speed; }
    /// Sets the playback speed factor.
    void SetSpeed(float value) { speed = value; }
    /// True when the animator runs on real time (it keeps going while the game is paused).
    bool UsesUnscaledTime() const { return unscaled; }
    /// Chooses real time (true) or game time (false, default).
    void SetUseUnscaledTime(bool value) { unscaled = value; }

    /// Advances by `deltaSeconds` (driven by the render system; tests may call it).
    void Step(float deltaSeconds);

    /// Lists the animator for stepping.
    void OnEnable() override;
    /// Takes the animator off the stepping list.
    void OnDisable() override;
    /// Leaves the stepping list if still on it.
    ~Animator() override;
    /// The registry this animator is listed in (driven by the engine).
    RenderRegistry*& RegistrySlot() { return registry; }

private:
    const AnimatorState* Find(const std::string& name) const;
    void Enter(const AnimatorState& state);
    void ShowFrame(const AnimatorState& state);
    float LengthOf(const AnimatorState& state) const;
    bool Holds(const AnimatorCondition& condition, bool finished);
    void TryTransitions(bool finished);

    std::vector<std::unique_ptr<AnimatorState>> states;
    std::vector<AnimatorTransition> transitions;
    std::set<std::string> triggers;
    std::map<std::string, bool> bools;
    std::string current;
    float stateTime = 0.0f;
    int shownFrame = -1;
    uint64_t entries = 0;
    float speed = 1.0f;
    bool unscaled = false;
    RenderRegistry* registry = nullptr;
};

}  // namespace engine
