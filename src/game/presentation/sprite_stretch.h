#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

/// Scales a sprite so it covers the whole screen (a backdrop), from a camera centred on the
/// world's origin; with `keepAspectRatio` it keeps its proportions and overflows one side.
class SpriteStretch : public engine::Component {
public:
    /// Scene setting: keep the sprite's proportions.
    bool keepAspectRatio = false;
    /// Scene setting: the camera; the main camera when not set.
    engine::Handle<engine::Camera> mainCamera;
    /// The stretched sprite, found on the object at creation.
    engine::Handle<engine::SpriteRenderer> spriteRenderer;

    void Awake() override;
    void Start() override;
};
