#pragma once

#include "wave.h"

namespace soundgen {

/// The effects made mostly of filtered noise: impacts, blasts and whooshes.
class NoiseRecipes {
public:
    /// A dull thud with a short crack.
    static Wave Hit();
    /// A blast that rumbles and crackles away.
    static Wave Explosion();
    /// A short punchy shot.
    static Wave Cannon();
    /// A sharp crack with a bright ringing tail: a missile explodes.
    static Wave MissileExplosion();
    /// A launch thump and a rising whoosh.
    static Wave Missile();
    /// A rushing whoosh with a rising engine tone.
    static Wave Turbo();
};

}  // namespace soundgen
