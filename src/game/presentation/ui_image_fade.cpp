/*
 * Runs one routine that steps the alpha by each frame's time, so each fade takes about one second
 * whatever the frame rate.
 */
#include "game/presentation/ui_image_fade.h"

#include "engine/core/color.h"
#include "engine/core/time.h"

void UIImageFade::Start() {
    waitFor = StartRoutine(StartFading());
}

engine::Routine UIImageFade::StartFading() {
    const auto show = [this](float alpha) {
        if (engine::Image* shown = image.Get()) {
            shown->SetColor({1.0f, 1.0f, 1.0f, alpha});
        }
    };
    for (float alpha = 0.0f; alpha <= 1.0f; alpha += engine::Time::DeltaTime()) {
        show(alpha);
        co_await engine::NextFrame();
    }
    co_await engine::Seconds{waitBetween};
    for (float alpha = 1.0f; alpha >= 0.0f; alpha -= engine::Time::DeltaTime()) {
        show(alpha);
        co_await engine::NextFrame();
    }
    // The loop stops once alpha drops below zero, so the last value it drew may still be faintly
    // visible.
    show(0.0f);
    onFinish.Invoke();
}
