/*
 * Each toggle fires the trigger of the opposite state, mirrors the arrow's angle and flips
 * `isOpen`; a missing animator or arrow is skipped and the flag still changes.
 */
#include "game/presentation/animator_state_toggle.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

void AnimatorStateToggle::Awake() {
    animator = GetComponent<engine::Animator>();
}

void AnimatorStateToggle::ToggleState() {
    if (engine::Animator* states = animator.Get()) {
        states->SetTrigger(isOpen ? closeState : openState);
    }
    if (engine::RectTransform* turned = rectTransform.Get()) {
        engine::Transform& transform = turned->GetGameObject().GetTransform();
        // An angle of -90 becomes 270 here and is then set to -270, the same pose as 90.
        float z = std::fmod(transform.LocalRotationZ(), 360.0f);
        if (z < 0.0f) {
            z += 360.0f;
        }
        transform.SetLocalRotationZ(-z);
    }
    isOpen = !isOpen;
}
