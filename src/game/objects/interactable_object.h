#pragma once

#include "engine/core/component.h"

/// Marks an object the player's weapons and bonuses may interact with; it does nothing itself.
class InteractableObject : public engine::Component {};
