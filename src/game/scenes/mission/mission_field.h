#pragma once

namespace engine {
class Camera;
class Scene;
class SpriteCache;
}  // namespace engine

/// The mission's field: the camera looking at the origin and the starry sky behind
/// everything.
class MissionField {
public:
    /// Half the visible height, world units (the field is 20 units tall).
    static constexpr float ORTHOGRAPHIC_SIZE = 10.0f;
    /// Half the width of the designed field, world units: levels are laid out on a 9:16
    /// portrait field, which stays whole on every screen (narrower phones see more sky above
    /// and below, wider ones more to the sides).
    static constexpr float DESIGN_HALF_WIDTH = ORTHOGRAPHIC_SIZE * 9.0f / 16.0f;
    /// Sorting order of the sky, behind every object.
    static constexpr int SKY_ORDER = -20;

    /// Builds the camera ("Main Camera") and the sky as roots of `scene`; `sprites` may be
    /// null (no art).
    static engine::Camera* Build(engine::Scene& scene, engine::SpriteCache* sprites);
};
