#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/scene_event.h"

/// Fades an image in from transparent, holds it, fades it out again and then raises
/// `onFinish` (a splash picture, for instance). Starts when the scene starts.
class UIImageFade : public engine::Component {
public:
    /// Scene setting: the faded image.
    engine::Handle<engine::Image> image;
    /// Scene setting: seconds (game time) the image stays fully shown.
    float waitBetween = 1.0f;
    /// Scene wiring: raised once the image has faded out.
    engine::SceneEvent<> onFinish;

    void Start() override;

private:
    engine::Routine StartFading();
    engine::RoutineHandle waitFor;
};
