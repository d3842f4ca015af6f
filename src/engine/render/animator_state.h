#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/sprite.h"

namespace engine {

/// A named state of an Animator: sprite frames shown at a frame rate, or a callback driven
/// with the state's progress, or both.
struct AnimatorState {
    std::string name;                     ///< the state's name, used by Play and transitions
    std::vector<SpritePtr> frames;        ///< sprites shown in turn on the object's sprite renderer
    float frameRate = 12.0f;              ///< frames per second
    bool loop = true;                     ///< start over at the end; else stop on the last frame
    float length = 0.0f;                  ///< seconds; 0 means frames / frameRate
    std::function<void()> onEnter;        ///< called when the state is entered
    std::function<void(float)> onUpdate;  ///< called each step with the progress 0..1 (looping
                                          ///< states start over at 0)
};

/// What lets a transition fire.
enum class AnimatorConditionKind {
    Trigger,    ///< the named trigger is set (it is used up)
    BoolTrue,   ///< the named boolean is true
    BoolFalse,  ///< the named boolean is false
    Finished,   ///< the state (not looping) reached its end
};

/// The condition of a transition.
struct AnimatorCondition {
    AnimatorConditionKind kind = AnimatorConditionKind::Trigger;  ///< what is tested
    std::string parameter;  ///< the trigger or boolean tested (unused for Finished)

    /// Fires when trigger `name` is set.
    static AnimatorCondition Trigger(std::string name) {
        return {AnimatorConditionKind::Trigger, std::move(name)};
    }
    /// Fires while boolean `name` is true.
    static AnimatorCondition IfTrue(std::string name) {
        return {AnimatorConditionKind::BoolTrue, std::move(name)};
    }
    /// Fires while boolean `name` is false.
    static AnimatorCondition IfFalse(std::string name) {
        return {AnimatorConditionKind::BoolFalse, std::move(name)};
    }
    /// Fires when the state has played to its end.
    static AnimatorCondition Finished() { return {AnimatorConditionKind::Finished, {}}; }
};

/// A move from one state (or any state) to another when a condition holds.
struct AnimatorTransition {
    std::string from;             ///< the source state, or Animator::ANY_STATE
    AnimatorCondition condition;  ///< when it fires
    std::string to;               ///< the target state
};

}  // namespace engine
