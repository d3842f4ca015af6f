/*
 * Scales the fill and shifts its centre so that the left end stays put: length 4 at share 0.25
 * puts the centre at -1.5, covering -2 to -1.
 */
#include "game/objects/timer_bar_view.h"

#include "engine/core/game_object.h"
#include "engine/ui/slider.h"

void TimerBarView::LateUpdate() {
    if (slider == nullptr || fill == nullptr) {
        return;
    }
    const float share = slider->NormalizedValue();
    const engine::Vec3 scale = fill->LocalScale();
    fill->SetLocalScale({share, scale.y, scale.z});
    fill->SetLocalPosition({(share - 1.0f) * 0.5f * length, 0.0f, 0.0f});
}
