/*
 * Turns declared tween entries into running engine tweens. Awake, OnEnable and Start each check
 * startMethod against their own value, so a single setting picks which of them calls DoTweens.
 * DoTweens fills in missing targets and hands the entries to Play in list order. Play builds the
 * tween for the entry's type, then applies ease, delay and the optional end call. An entry is
 * skipped when there is no tween system or its target lacks the needed component.
 */
#include "game/presentation/tween_animation.h"

#include "engine/core/transform.h"
#include "engine/core/vec2.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

using Halbrenn::Tween::TweenParameters;

void TweenAnimation::Awake() {
    if (startMethod == StartMethod::AtCreation) {
        DoTweens();
    }
}

void TweenAnimation::OnEnable() {
    if (startMethod == StartMethod::WhenEnabled) {
        DoTweens();
    }
}

void TweenAnimation::Start() {
    if (startMethod == StartMethod::AtSceneStart) {
        DoTweens();
    }
}

void TweenAnimation::DoTweens() {
    for (TweenParameters& tween : tweens) {
        if (tween.target.Get() == nullptr) {
            // The entry is changed for good, so later runs find this object already set as the
            // target.
            tween.target = &GetGameObject();
        }
        Play(tween);
    }
}

void TweenAnimation::Play(TweenParameters& tween) {
    engine::TweenSystem* system = engine::TweenSystem::Current();
    engine::GameObject* target = tween.target.Get();
    if (system == nullptr || target == nullptr) {
        return;
    }
    engine::Tween* made = nullptr;
    switch (tween.type) {
        case Type::Position: {
            auto* rect = target->GetComponent<engine::RectTransform>();
            if (rect == nullptr) {
                return;  // only interface elements move
            }
            const engine::Vec2 from = tween.StartingValue ? engine::Vec2{tween.from.x, tween.from.y}
                                                          : rect->AnchoredPosition();
            // The tween runs on after this call returns, so it holds a handle and skips the write
            // once the element is gone.
            engine::Handle<engine::RectTransform> moved(rect);
            made = &system->Value(target, from, {tween.to.x, tween.to.y}, tween.time,
                                  [moved](engine::Vec2 at) {
                                      if (engine::RectTransform* r = moved.Get()) {
                                          r->SetAnchoredPosition(at);
                                      }
                                  });
            break;
        }
        case Type::Scale:
            if (tween.StartingValue) {
                // The start scale is written at once, so it already shows while the delay runs.
                target->GetTransform().SetLocalScale(tween.from);
            }
            made = &system->Scale(target, tween.to, tween.time);
            break;
        case Type::Fade: {
            auto* group = target->GetComponent<engine::CanvasGroup>();
            if (group == nullptr) {
                return;
            }
            // This must come before the tween is made, because the tween takes its start from
            // group->Alpha(). With from.x 0 and to.x 1 the group drops to 0 here and then rises to
            // 1.
            if (tween.StartingValue) {
                group->SetAlpha(tween.from.x);
            }
            engine::Handle<engine::CanvasGroup> faded(group);
            made = &system->Value(target, group->Alpha(), tween.to.x, tween.time,
                                  [faded](float alpha) {
                                      if (engine::CanvasGroup* g = faded.Get()) {
                                          g->SetAlpha(alpha);
                                      }
                                  });
            break;
        }
    }
    made->SetEase(tween.easeType).SetDelay(tween.delay);
    // The flag alone is not enough: without a bound method there is nothing to call. Target and
    // method are copied, so the callback does not depend on the entry in the list.
    if (tween.OnComplete && tween.method) {
        engine::Handle<engine::GameObject> methodTarget = tween.methodTarget;
        auto method = tween.method;
        made->OnComplete([methodTarget, method] {
            if (engine::GameObject* object = methodTarget.Get()) {
                method(*object);
            }
        });
    }
}
