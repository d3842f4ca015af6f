/*
 * Subtracts speed times unscaled frame time from the circle's local z rotation; at 300 degrees per
 * second a 0.02 second frame turns it by 6 degrees.
 */
#include "game/presentation/ui_loader.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

void UILoader::Update() {
    StartLoader();
}

void UILoader::StartLoader() {
    engine::RectTransform* circle = loadingCircle.Get();
    if (circle == nullptr) {
        return;
    }
    engine::Transform& turned = circle->GetGameObject().GetTransform();
    turned.SetLocalRotationZ(turned.LocalRotationZ() -
                             loadingCircleSpeed * engine::Time::UnscaledDeltaTime());
}
