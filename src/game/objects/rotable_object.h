#pragma once

#include <optional>
#include <vector>

#include "engine/core/quaternion.h"
#include "game/data/rotation_data.h"
#include "game/objects/object_behaviour.h"

/// Swings a level object back and forth between rotation angles about z, easing into each
/// target; with the two angles the editor writes it swings from the first to the second and
/// back for ever. A disabled rotation holds still and resumes towards the same target.
class RotableObject : public ObjectBehaviour {
public:
    /// Keeps the rotation record (none when the object does not rotate).
    void SetData(const std::optional<Quorvell::Data::RotationData>& record) override;
    using ObjectBehaviour::SetData;
    /// Takes speed, tolerance and angles from the record ("Missing data!" without one).
    void Initialize() override;
    /// Builds the target rotations at the first activation.
    void OnEnable() override;
    /// Eases towards the current target; passes to the next once within the tolerance.
    void Update() override;

    /// Builds one rotation per angle (once per component lifetime).
    void InitializeRotationAngles();
    /// True when the next step goes backwards.
    bool CheckIfReturnPhase() const;
    /// Steps back or forth as the stored phase says.
    void SetNextStep();

    /// Interpolation rate per second.
    float Speed() const { return speed; }
    /// Degrees within which a target counts as reached.
    float AngleOffset() const { return angleOffset; }
    /// Index of the current target.
    int Step() const { return step; }
    /// Degrees between the rotation and the target, as measured in the last frame.
    float Angle() const { return angle; }
    /// The target rotations built so far.
    const std::vector<engine::Quaternion>& RotationAnglesList() const { return rotationAnglesList; }

private:
    float speed = 0.0f;
    float angleOffset = 0.0f;
    std::vector<float> rotationAngles;
    int step = 0;
    bool returnPhase = false;
    float angle = 0.0f;
    std::vector<engine::Quaternion> rotationAnglesList;
    std::optional<Quorvell::Data::RotationData> data;
    bool anglesBuilt = false;
};
