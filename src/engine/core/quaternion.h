#pragma once

namespace engine {

/// A rotation as a unit quaternion. The game only turns about the z axis, but the
/// interpolations behave as full quaternions do (shortest way, normalised lerp).
struct Quaternion {
    float x = 0.0f;  ///< x part
    float y = 0.0f;  ///< y part
    float z = 0.0f;  ///< z part
    float w = 1.0f;  ///< scalar part

    /// The rotation of `degrees` about the z axis.
    static Quaternion EulerZ(float degrees);
    /// The identity rotation.
    static constexpr Quaternion Identity() { return {}; }
    /// Normalised linear interpolation along the shortest way, t clamped to [0, 1].
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    /// Spherical interpolation along the shortest way, t clamped to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    /// Turns `from` towards `to` by at most `maxDegrees`.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
    /// Angle between two rotations in degrees (0..180).
    static float Angle(Quaternion a, Quaternion b);
    /// Dot product of the four parts.
    static float Dot(Quaternion a, Quaternion b);
    /// The z Euler angle of this rotation in degrees, in [0, 360).
    float EulerZDegrees() const;
    /// Composition: this rotation after `o`.
    Quaternion operator*(Quaternion o) const;
};

}  // namespace engine
