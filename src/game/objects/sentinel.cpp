/*
 * Switches a sentinel between watching and off, and shows its alerts. Switch, a projectile hit and
 * a disabled start all end in TurnOn, which sets the cone, light and sweep and flips the flag. The
 * flag reads backwards: false means watching. Hits and alerts use routines to undo their effect
 * after a wait.
 */
#include "game/objects/sentinel.h"

#include "engine/core/game_object.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "game/objects/i_projectile.h"
#include "game/objects/object_events.h"
#include "game/objects/rotable_object.h"
#include "game/objects/timer_controller.h"
#include "game/presentation/audio_manager.h"

bool Sentinel::Watching() const {
    return view != nullptr && view->ActiveSelf();
}

void Sentinel::PaintView(const engine::Color& colour) {
    if (view == nullptr) {
        return;
    }
    if (auto* renderer = view->GetComponent<engine::SpriteRenderer>()) {
        renderer->SetColor(colour);
    }
}

void Sentinel::SetColors() {
    LevelObject::SetColors();
    PaintView(normalColor);
}

void Sentinel::OnEnable() {
    LevelObject::OnEnable();
    // The base runs at each activation, but the waits and the starting state are set only once.
    if (firstActivationDone) {
        return;
    }
    firstActivationDone = true;
    waitForOfftime = settings ? settings->offTime : 0.0f;
    waitForAlerttime = settings ? settings->alertTime : 0.0f;
    // The flag is still false here, so Switch hides the cone and leaves the flag true.
    if (data && data->disabled) {
        Switch();
    }
}

void Sentinel::GotHitBy(engine::Object* obj) {
    // Only the ship's projectiles switch a sentinel off.
    if (dynamic_cast<IProjectile*>(obj) == nullptr) {
        return;
    }
    if (animator != nullptr && animator->HasState(HIT_STATE)) {
        animator->Play(HIT_STATE);
    }
    AudioManager::PlaySound("hit");
    // A hit while already off still plays its effects but starts no further off-time.
    if (!isOn && GetGameObject().ActiveInHierarchy()) {
        StartRoutine(TurnOnTimed(false));
    }
}

engine::Routine Sentinel::TurnOnTimed(bool value) {
    TurnOn(value);
    if (timerController != nullptr) {
        timerController->StartTimer(waitForOfftime);
    }
    co_await engine::Seconds{waitForOfftime};
    if (timerController != nullptr) {
        timerController->StopTimer();
    }
    // For a hit, value is false: the sentinel goes off at once and this call shows the cone again
    // after the wait.
    TurnOn(!value);
}

void Sentinel::Switch() {
    // The flag doubles as the state to apply next: false while watching turns the cone off, true
    // turns it back on.
    TurnOn(isOn);
}

void Sentinel::TurnOn(bool value) {
    if (view != nullptr) {
        view->SetActive(value);
    }
    if (light != nullptr) {
        light->SetActive(value);
    }
    if (auto* sweep = GetComponent<RotableObject>()) {
        sweep->SetEnabled(value);
    }
    // The flag is flipped, not copied from value, so it matches the cone only if callers pass the
    // state opposite to the current one.
    isOn = !isOn;
}

void Sentinel::TriggerAlert() {
    PaintView(alertColor);
    PlayAlertSound();
    ObjectEvents::OnAlert.Invoke(id);
    if (GetGameObject().ActiveInHierarchy()) {
        StartRoutine(TriggerAlertFor());
    }
}

engine::Routine Sentinel::TriggerAlertFor() {
    co_await engine::Seconds{waitForAlerttime};
    PaintView(normalColor);
}
