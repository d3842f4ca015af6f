/*
 * Runs a state machine that picks sprite frames and calls callbacks as time passes. Step drives
 * it: it enters the first state if none is current, advances the clock, shows the frame, runs
 * onUpdate and then tries the transitions. Play and the transitions both go through Enter, which
 * restarts the clock and counts the entry. Callbacks may call back into the animator, so Step
 * compares that count to notice a state change made by onUpdate.
 */
#include "engine/render/animator.h"

#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/render/render_registry.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

AnimatorState& Animator::AddState(AnimatorState state) {
    for (auto& existing : states) {
        if (existing->name == state.name) {
            *existing = std::move(state);
            return *existing;
        }
    }
    // Each state has its own heap allocation, so references handed out earlier survive the growth
    // of the vector.
    states.push_back(std::make_unique<AnimatorState>(std::move(state)));
    return *states.back();
}

void Animator::AddTransition(std::string from, AnimatorCondition condition, std::string to) {
    transitions.push_back({std::move(from), std::move(condition), std::move(to)});
}

const AnimatorState* Animator::Find(const std::string& name) const {
    for (const auto& state : states) {
        if (state->name == name) {
            return state.get();
        }
    }
    return nullptr;
}

bool Animator::HasState(const std::string& name) const {
    return Find(name) != nullptr;
}

void Animator::SetTrigger(const std::string& name) {
    triggers.insert(name);
}

void Animator::ResetTrigger(const std::string& name) {
    triggers.erase(name);
}

bool Animator::IsTriggerSet(const std::string& name) const {
    return triggers.count(name) > 0;
}

void Animator::SetBool(const std::string& name, bool value) {
    bools[name] = value;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools.find(name);
    return it != bools.end() && it->second;
}

bool Animator::Play(const std::string& state) {
    const AnimatorState* target = Find(state);
    if (!target) {
        Debug::LogWarning("the animator of \"" + GetGameObject().GetName() + "\" has no state \"" +
                          state + "\"");
        return false;
    }
    Enter(*target);
    return true;
}

// An explicit length wins; otherwise 6 frames at 12 per second give 0.5 s. Zero means no known
// length: such a state never counts as finished and its progress stays 0.
float Animator::LengthOf(const AnimatorState& state) const {
    if (state.length > 0.0f) {
        return state.length;
    }
    if (!state.frames.empty() && state.frameRate > 0.0f) {
        return static_cast<float>(state.frames.size()) / state.frameRate;
    }
    return 0.0f;
}

float Animator::NormalizedTime() const {
    const AnimatorState* state = Find(current);
    float length = state ? LengthOf(*state) : 0.0f;
    if (length <= 0.0f) {
        return 0.0f;
    }
    return state->loop ? std::fmod(stateTime, length) / length : std::min(stateTime / length, 1.0f);
}

void Animator::Enter(const AnimatorState& state) {
    current = state.name;
    stateTime = 0.0f;
    shownFrame = -1;
    // Counted even when the same state is entered again, which a comparison of names would miss.
    ++entries;
    ShowFrame(state);
    // Runs last, so a Play called from onEnter is not overwritten by the rest of this entry.
    if (state.onEnter) {
        state.onEnter();
    }
}

void Animator::ShowFrame(const AnimatorState& state) {
    if (state.frames.empty()) {
        return;
    }
    int count = static_cast<int>(state.frames.size());
    int index = static_cast<int>(std::floor(stateTime * state.frameRate));
    // With 4 frames at 10 per second, 0.55 s gives index 5: frame 1 when looping, otherwise frame
    // 3, the last.
    index = state.loop ? index % count : std::min(index, count - 1);
    if (index < 0 || index == shownFrame) {
        return;
    }
    shownFrame = index;
    if (auto* sprite = GetComponent<SpriteRenderer>()) {
        sprite->SetSprite(state.frames[static_cast<size_t>(index)]);
    }
}

bool Animator::Holds(const AnimatorCondition& condition, bool finished) {
    switch (condition.kind) {
        case AnimatorConditionKind::Trigger:
            return IsTriggerSet(condition.parameter);
        case AnimatorConditionKind::BoolTrue:
            return GetBool(condition.parameter);
        case AnimatorConditionKind::BoolFalse:
            return !GetBool(condition.parameter);
        case AnimatorConditionKind::Finished:
            return finished;
    }
    return false;
}

void Animator::TryTransitions(bool finished) {
    for (const AnimatorTransition& transition : transitions) {
        bool fromHere = transition.from == current;
        // The wildcard skips transitions into the current state; otherwise a condition that stays
        // true would restart it on every step.
        bool fromAny = transition.from == ANY_STATE && transition.to != current;
        if (!(fromHere || fromAny) || !Holds(transition.condition, finished)) {
            continue;
        }
        const AnimatorState* target = Find(transition.to);
        if (!target) {
            continue;
        }
        // Used up only once the target is known to exist, and before Enter, so a trigger set again
        // by onEnter stays set.
        if (transition.condition.kind == AnimatorConditionKind::Trigger) {
            triggers.erase(transition.condition.parameter);
        }
        Enter(*target);
        return;
    }
}

void Animator::Step(float deltaSeconds) {
    if (states.empty()) {
        return;
    }
    if (current.empty()) {
        Enter(*states.front());
    }
    // Looked up after the first entry, since its onEnter may already have played another state.
    const AnimatorState* state = Find(current);
    if (!state) {
        return;
    }
    uint64_t before = entries;
    stateTime += deltaSeconds * speed;
    float length = LengthOf(*state);
    bool finished = !state->loop && length > 0.0f && stateTime >= length;
    ShowFrame(*state);
    if (state->onUpdate) {
        state->onUpdate(NormalizedTime());
    }
    // If onUpdate entered a state, `finished` describes the one it left, so transitions wait for
    // the next step.
    if (entries == before) {
        TryTransitions(finished);
    }
}

void Animator::OnEnable() {
    RenderRegistry::Join(this, registry);
}

void Animator::OnDisable() {
    RenderRegistry::Leave(this, registry);
}

Animator::~Animator() {
    RenderRegistry::Leave(this, registry);
}

}  // namespace engine
