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
    /// Sorting order of the sky, behind every object.
    static constexpr int SKY_ORDER = -20;

    /// Builds the camera ("Main Camera") and the sky as roots of `scene`; `sprites` may be
    /// null (no art).
    static engine::Camera* Build(engine::Scene& scene, engine::SpriteCache* sprites);
};
