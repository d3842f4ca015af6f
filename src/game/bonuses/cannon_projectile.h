#pragma once

#include "game/bonuses/projectile_object.h"

/// A cannon shell: it flies straight and vanishes on its first contact.
class CannonProjectile : public ProjectileObject {};
