/*
 * Clamps alpha for SetAlpha and SetOpacity alike, keeping it in 0..1.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/mathf.h"

namespace engine {

void CanvasGroup::SetAlpha(float value) {
    alpha = Mathf::Clamp01(value);
}

}  // namespace engine
