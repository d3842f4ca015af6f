/*
 * Moves a shine location from 0 up to 1 on the image's material, then rests at 0 for `waitTime`,
 * repeating while enabled. The routine starts only if Awake found an image and so made a material.
 */
#include "game/presentation/shine_animation.h"

#include <memory>

#include "engine/core/game_object.h"

void ShineAnimation::Awake() {
    if (image.Get() == nullptr) {
        image = GetComponent<engine::Image>();
    }
    if (engine::Image* shown = image.Get()) {
        const engine::MaterialPtr& own = shown->GetMaterial();
        // A copy, so that moving the shine leaves other users of the original material alone.
        material = own ? std::make_shared<engine::Material>(*own)
                       : std::make_shared<engine::Material>("Shine");
    }
}

void ShineAnimation::OnEnable() {
    if (material) {
        StartRoutine(StartShining());
    }
}

void ShineAnimation::OnDisable() {
    StopAllRoutines();
}

void ShineAnimation::Show(float at) {
    material->SetFloat(engine::Material::SHINE_LOCATION, at);
    if (engine::Image* shown = image.Get()) {
        shown->SetMaterial(material);
    }
}

engine::Routine ShineAnimation::StartShining() {
    while (true) {
        while (location < 1.0f) {
            Show(location);
            // Kept in a field, so a sweep cut short by disabling resumes from here. Steps of 0.01
            // make about 100 per sweep.
            location += step;
            co_await engine::SecondsRealtime{speed};
        }
        location = 0.0f;
        Show(0.0f);
        co_await engine::SecondsRealtime{waitTime};
    }
}
