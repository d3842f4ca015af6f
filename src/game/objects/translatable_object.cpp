/*
 * Moves an object by setting its body's velocity, either along a looping route or off in one
 * direction. Initialize turns the record into force, angle, first destination and start position;
 * OnEnable then sets the velocity and, for a route, starts a repeating check. When the check finds
 * the destination reached, it picks the next one and sets a new velocity. Between checks nothing
 * here steers the body.
 */
#include "game/objects/translatable_object.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/physics/force_mode_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"

namespace {

constexpr const char* CHECK_DESTINATION_REACHED = "CheckDestinationReached";
constexpr float PI = 3.1415927f;
constexpr float MARGIN_REACH = 9.0f;

}  // namespace

engine::Rigidbody2D* TranslatableObject::Body() {
    if (rbody == nullptr) {
        rbody = GetComponent<engine::Rigidbody2D>();
    }
    return rbody;
}

void TranslatableObject::SetData(const Quorvell::Data::TranslationData& record) {
    data = record;
}

void TranslatableObject::Initialize() {
    // An empty list is stored as none, so code that finds a route can rely on at least one point.
    if (data && !data->destinations.empty()) {
        destinations = data->destinations;
    } else {
        destinations.reset();
    }
    // The order matters: the destination depends on force and angle, and the start position on the
    // margin depends on the destination.
    force = GetVelocityForce();
    SetRadiant();
    destination = GetDestination();
    const engine::Vec2 position = GetPosition();
    GetTransform().SetPosition({position.x, position.y, 0.0f});
}

void TranslatableObject::OnEnable() {
    SetDirectionAndApplyForceToBody();
    if (destinations) {
        // One check at a time: a respawn must not add a second one beside the first.
        CancelInvoke(CHECK_DESTINATION_REACHED);
        InvokeRepeating(CHECK_DESTINATION_REACHED, CHECK_DESTINATION_DELAY,
                        CHECK_DESTINATION_REPEAT_RATE, [this] { CheckDestinationReached(); });
    }
}

void TranslatableObject::OnDisable() {
    // Stops the route check as well as the body; otherwise the next check could set the body
    // moving again.
    CancelInvoke(CHECK_DESTINATION_REACHED);
    if (engine::Rigidbody2D* body = Body()) {
        body->SetVelocity({0.0f, 0.0f});
    }
}

float TranslatableObject::GetVelocityForce() const {
    if (!data || data->force.empty()) {
        return 0.0f;
    }
    // One entry is a fixed force; with more, the first two are the bounds of a random draw.
    if (data->force.size() == 1) {
        return data->force[0];
    }
    return engine::Random::Range(data->force[0], data->force[1]);
}

void TranslatableObject::SetRadiant() {
    float deviation = engine::Random::Range(angleOffsetRange.x, angleOffsetRange.y);
    // An even draw picks the side of the deviation: 10 degrees around a direction of 90 gives 80
    // or 100 degrees.
    if (engine::Random::Range(0, 1) == 1) {
        deviation = -deviation;
    }
    const float direction = data ? data->directionZ : 0.0f;
    radiant = (deviation + direction) * PI / 180.0f;
}

engine::Vec3 TranslatableObject::GetDestination() const {
    // The origin stands for no movement, and SetDirectionAndApplyForceToBody stops the body on it.
    if (force == 0.0f) {
        return {0.0f, 0.0f, 0.0f};
    }
    if (!destinations) {
        return DestinationBasedOnPosition();
    }
    const Quorvell::Data::Vector2 point = (*destinations)[static_cast<size_t>(step)].Position();
    return {point.x, point.y, 0.0f};
}

engine::Vec3 TranslatableObject::DestinationBasedOnPosition() const {
    // The point lies one unit away and only sets the direction: angle 0 at (2, 3) gives (3, 3).
    // OnEnable starts no check without a route, so the object flies on past it.
    return GetTransform().Position() + engine::Vec3{std::cos(radiant), std::sin(radiant), 0.0f};
}

engine::Vec2 TranslatableObject::GetPosition() const {
    if (data && data->fromOutside) {
        return GetPositionOnClosestMargin();
    }
    const engine::Vec3 position = GetTransform().Position();
    return {position.x, position.y};
}

engine::Vec2 TranslatableObject::GetPositionOnClosestMargin() const {
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        return {0.0f, 0.0f};
    }
    const engine::Vec3 corner = camera->ViewportToWorldPoint({1.0f, 1.0f});
    // This points from the destination back to the object, so the start lies on the object's side
    // of the field. An object standing on its destination has no direction, finds no crossing and
    // ends up at the origin.
    engine::Vec3 n = GetTransform().Position() - destination;
    n = n.Magnitude() > 1e-5f ? n.Normalized() : engine::Vec3{};
    // One unit beyond the visible corner keeps the start out of view. The rectangle is mirrored
    // about the origin, which fits a camera centred there.
    const float maxX = corner.x + 1.0f;
    const float maxY = corner.y + 1.0f;
    auto crossing = [&](float reach) {
        const engine::Vec2 p1{destination.x - reach * n.x, destination.y - reach * n.y};
        const engine::Vec2 p2{destination.x + reach * n.x, destination.y + reach * n.y};
        return LSegRecIntersPoint(p1, p2, -maxX, -maxY, maxX, maxY);
    };
    // With the destination at the origin, the object to its right and maxX 6, the outer end is (9,
    // 0) and the crossing (6, 0).
    std::optional<engine::Vec2> point = crossing(MARGIN_REACH);
    if (!point) {
        // A tall view or a destination deep inside it: reach far enough to leave the margin,
        // rather than dropping the object in the middle of the field.
        const float far = std::hypot(destination.x, destination.y) + 2.0f * std::hypot(maxX, maxY);
        // The outer end is now at least two half-diagonals from the origin, so it is outside the
        // rectangle whichever way the direction points.
        point = crossing(far);
    }
    return point.value_or(engine::Vec2{0.0f, 0.0f});
}

std::optional<engine::Vec2> TranslatableObject::LSegsIntersectionPoint(engine::Vec2 ps1,
                                                                       engine::Vec2 pe1,
                                                                       engine::Vec2 ps2,
                                                                       engine::Vec2 pe2) {
    // Each line is written as a*x + b*y = c and the pair is solved by determinants; a zero
    // determinant means parallel lines. The end points only define endless lines, so the result
    // may lie outside both segments. For (0,0)-(2,2) and (0,2)-(2,0) it is (1,1).
    const float a1 = pe1.y - ps1.y;
    const float b1 = ps1.x - pe1.x;
    const float a2 = pe2.y - ps2.y;
    const float b2 = ps2.x - pe2.x;
    const float det = a1 * b2 - b1 * a2;
    if (det == 0.0f) {
        return std::nullopt;
    }
    const float c1 = a1 * ps1.x + b1 * ps1.y;
    const float c2 = a2 * ps2.x + b2 * ps2.y;
    const float inverse = 1.0f / det;
    return engine::Vec2{inverse * (b2 * c1 - b1 * c2), inverse * (a1 * c2 - a2 * c1)};
}

std::optional<engine::Vec2> TranslatableObject::LSegRecIntersPoint(engine::Vec2 p1, engine::Vec2 p2,
                                                                   float min_x, float min_y,
                                                                   float max_x, float max_y) {
    // The edge is chosen by where p2 lies, so p2 must be the outer end. With p2 inside there is no
    // result, which makes the caller reach further.
    const engine::Vec2 bottomLeft{min_x, min_y};
    const engine::Vec2 bottomRight{max_x, min_y};
    const engine::Vec2 topLeft{min_x, max_y};
    const engine::Vec2 topRight{max_x, max_y};
    auto bottom = [&] { return LSegsIntersectionPoint(p1, p2, bottomLeft, bottomRight); };
    auto top = [&] { return LSegsIntersectionPoint(p1, p2, topLeft, topRight); };
    // Beside the rectangle: its side edge, or first the edge above or below when p2 is also
    // past that one.
    auto beside = [&](engine::Vec2 edgeStart, engine::Vec2 edgeEnd) -> std::optional<engine::Vec2> {
        if (min_y < p2.y && p2.y < max_y) {
            return LSegsIntersectionPoint(p1, p2, edgeStart, edgeEnd);
        }
        std::optional<engine::Vec2> point = p2.y < min_y ? bottom() : top();
        // The side edge serves when the line runs parallel to the top or bottom.
        return point ? point : LSegsIntersectionPoint(p1, p2, edgeStart, edgeEnd);
    };
    if (p2.x < min_x) {
        return beside(bottomLeft, topLeft);
    }
    if (p2.x > max_x) {
        return beside(bottomRight, topRight);
    }
    if (p2.y < min_y) {
        return bottom();
    }
    if (p2.y > max_y) {
        return top();
    }
    return std::nullopt;
}

void TranslatableObject::CheckDestinationReached() {
    // Local position is used here and for the velocity, so route points are relative to the
    // parent.
    if (engine::Vec3::Distance(GetTransform().LocalPosition(), destination) > DISTANCE_OFFSET) {
        return;
    }
    if (destinations) {
        // The step must advance before GetDestination, which indexes the route with it.
        SetNextStep();
    }
    destination = GetDestination();
    SetDirectionAndApplyForceToBody();
}

void TranslatableObject::SetNextStep() {
    const int count = destinations ? static_cast<int>(destinations->size()) : 0;
    // Three points give 0, 1, 2, 0; a single point stays at 0.
    step = step + 1 >= count ? 0 : step + 1;
}

void TranslatableObject::SetDirectionAndApplyForceToBody() {
    engine::Rigidbody2D* body = Body();
    if (body == nullptr) {
        return;
    }
    const float squared = destination.x * destination.x + destination.y * destination.y +
                          destination.z * destination.z;
    if (squared < 1e-10f) {
        body->SetVelocity({0.0f, 0.0f});
        return;
    }
    const engine::Vec3 local = GetTransform().LocalPosition();
    // Velocity is the whole remaining offset times force, so a longer leg is faster and each leg
    // takes 1/force seconds: from (0, 0) to (4, 2) with force 0.5 it is (2, 1), arriving after 2
    // s.
    body->SetVelocity({(destination.x - local.x) * force, (destination.y - local.y) * force});
}

void TranslatableObject::ForwardApplyForceToBody() {
    engine::Rigidbody2D* body = Body();
    if (body == nullptr) {
        return;
    }
    // Clearing the old velocity first keeps the impulse along the body's own x axis from adding to
    // earlier motion.
    body->SetVelocity({0.0f, 0.0f});
    body->AddRelativeForce({1.0f, 0.0f}, engine::ForceMode2D::Impulse);
}
