#pragma once

namespace engine {

/// Told when the world pose of a transform it listens to stops being the one last read: the
/// transform or one of its parents moved, turned, scaled or changed parent. The physics listens
/// to the transforms its bodies and shapes follow, so that a step brings in line only what moved.
class PoseListener {
public:
    /// The transform listened to moved in the world since its pose was last read.
    virtual void OnPoseChanged() = 0;

protected:
    PoseListener() = default;
    ~PoseListener() = default;
    PoseListener(const PoseListener&) = default;
    PoseListener& operator=(const PoseListener&) = default;
};

}  // namespace engine
