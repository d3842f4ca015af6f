#pragma once

#include <optional>
#include <vector>

#include "engine/core/vec2.h"
#include "engine/core/vec3.h"
#include "game/data/transform_data.h"
#include "game/data/translation_data.h"
#include "game/objects/object_behaviour.h"

namespace engine {
class Rigidbody2D;
}

/// Moves a level object's body: in a straight line at a constant speed in a direction given
/// in degrees, or leg by leg around a cyclic list of destinations (each leg takes 1 / Force
/// seconds whatever its length). It can also start just outside the visible area, on the
/// side of its spawn point, so that the object flies in from the nearest edge.
class TranslatableObject : public ObjectBehaviour {
public:
    /// Distance at which a destination counts as reached, world units.
    static constexpr float DISTANCE_OFFSET = 0.1f;
    /// Seconds before the first destination check.
    static constexpr float CHECK_DESTINATION_DELAY = 0.0f;
    /// Seconds between destination checks.
    static constexpr float CHECK_DESTINATION_REPEAT_RATE = 0.01f;

    /// Scene setting: lower (x) and upper (y) bound of a random deviation of the direction,
    /// degrees; the deviation's sign is drawn too.
    engine::Vec2 angleOffsetRange{0.0f, 0.0f};

    /// Keeps the movement record.
    void SetData(const Quorvell::Data::TranslationData& record) override;
    using ObjectBehaviour::SetData;
    /// Draws speed and direction, picks the destination and places the object (outside the
    /// view when the record asks for it).
    void Initialize() override;

    /// Sets the velocity for the leg and starts the destination checks of a path.
    void OnEnable() override;
    /// Stops the body.
    void OnDisable() override;

    /// The speed factor drawn from the record's `force`.
    float Force() const { return force; }
    /// The point the object is heading for, world units.
    engine::Vec3 Destination() const { return destination; }
    /// Index of the destination being headed for.
    int Step() const { return step; }
    /// The straight-line direction, radians counter-clockwise from +x.
    float Radiant() const { return radiant; }
    /// The movement record, or null.
    const Quorvell::Data::TranslationData* Data() const { return data ? &*data : nullptr; }

    /// Stops the body and pushes it with an impulse of 1 along its own x axis.
    void ForwardApplyForceToBody();
    /// The speed factor from the record: 0 without one, the value, or a draw in the range.
    float GetVelocityForce() const;
    /// Draws the direction: the record's angle plus a signed random deviation.
    void SetRadiant();
    /// The origin when the object does not move; one unit ahead without a path; else the
    /// current path entry (a range drawn anew).
    engine::Vec3 GetDestination() const;
    /// One unit ahead of the current position along the direction.
    engine::Vec3 DestinationBasedOnPosition() const;
    /// Where the object starts: beyond the nearest edge when entering from outside, else
    /// where it is.
    engine::Vec2 GetPosition() const;
    /// One unit beyond the visible area on the line through the destination and the current
    /// position, on the position's side; (0, 0) when the object stands on its destination.
    engine::Vec2 GetPositionOnClosestMargin() const;
    /// The crossing of the infinite lines through ps1-pe1 and ps2-pe2; none when parallel.
    static std::optional<engine::Vec2> LSegsIntersectionPoint(engine::Vec2 ps1, engine::Vec2 pe1,
                                                              engine::Vec2 ps2, engine::Vec2 pe2);
    /// The crossing of the line p1-p2 with the edge line of the rectangle on p2's side; none
    /// when p2 lies inside or on the rectangle.
    static std::optional<engine::Vec2> LSegRecIntersPoint(engine::Vec2 p1, engine::Vec2 p2,
                                                          float min_x, float min_y, float max_x,
                                                          float max_y);
    /// Moves on to the next leg when the destination is within DISTANCE_OFFSET.
    void CheckDestinationReached();
    /// Advances to the next destination, back to the first after the last.
    void SetNextStep();
    /// Sets the body's velocity for the leg to the destination (zero for the origin).
    void SetDirectionAndApplyForceToBody();

private:
    engine::Rigidbody2D* Body();

    engine::Vec3 destination{};
    int step = 0;
    std::optional<std::vector<Quorvell::Data::TransformData>> destinations;
    std::optional<Quorvell::Data::TranslationData> data;
    engine::Rigidbody2D* rbody = nullptr;
    float radiant = 0.0f;
    float force = 0.0f;
};
