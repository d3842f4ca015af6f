#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/render/material.h"
#include "engine/ui/image.h"

/// Sweeps a band of light across an image again and again (the shine of a button that asks to
/// be pressed), on real time, while it is enabled.
class ShineAnimation : public engine::Component {
public:
    /// Scene setting: the shining image; its own image when not set.
    engine::Handle<engine::Image> image;
    /// Scene setting: seconds (real time) between two sweeps.
    float waitTime = 2.0f;
    /// Scene setting: seconds (real time) per step of the sweep.
    float speed = 0.01f;
    /// Scene setting: how far the band moves per step (0..1).
    float step = 0.01f;
    /// Where the band is, 0..1.
    float location = 0.0f;
    /// The image's own copy of its material, made at creation.
    engine::MaterialPtr material;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine StartShining();
    void Show(float at);
};
