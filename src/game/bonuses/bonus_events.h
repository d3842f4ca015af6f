#pragma once

#include <string>

#include "engine/core/event.h"

/// Game-wide notifications of what the bonuses do, for observers that watch a mission or the
/// shop from outside (the headless runner, tests): units used or refused, packs bought and
/// sold, timed bonuses starting and ending, projectiles fired, striking and exploding.
///
/// No component empties these lists: an observer removes its own handlers when it is done.
/// Main thread only.
class BonusEvents {
public:
    /// Refusal cause: a barrier or invisibility is running.
    static constexpr const char* CAUSE_TIMED_BONUS = "timed-bonus-running";
    /// Refusal cause: no unit left.
    static constexpr const char* CAUSE_EMPTY = "none-left";
    /// Refusal cause: the kind works only in flight and the ship is not flying.
    static constexpr const char* CAUSE_NOT_FLYING = "not-flying";
    /// Refusal cause: the equip panel is open.
    static constexpr const char* CAUSE_PANEL_OPEN = "panel-open";
    /// Refusal cause: fuel with a full tank.
    static constexpr const char* CAUSE_TANK_FULL = "tank-full";

    /// A unit of the bonus `id` was used.
    static engine::Event<const std::string&> OnBonusUsed;
    /// A tap on the bonus `id` was refused for `cause` (one of the CAUSE_ texts).
    static engine::Event<const std::string&, const std::string&> OnBonusRefused;
    /// A pack of the bonus `id` was paid for and equipped.
    static engine::Event<const std::string&> OnBonusBought;
    /// The bonus `id` was sold back for `refund` money.
    static engine::Event<const std::string&, int> OnBonusSold;
    /// The timed bonus `id` ("barrier", "invisibility") started.
    static engine::Event<const std::string&> OnTimedBonusStart;
    /// The timed bonus `id` ended.
    static engine::Event<const std::string&> OnTimedBonusEnd;
    /// A projectile of `type` ("cannon", "missile") left a weapon mount.
    static engine::Event<const std::string&> OnProjectileFired;
    /// A projectile struck the level object `object` (its id).
    static engine::Event<const std::string&> OnProjectileHit;
    /// A missile exploded.
    static engine::Event<> OnMissileExploded;
};
