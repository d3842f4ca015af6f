#pragma once

#include "game/objects/i_obstacle.h"
#include "game/objects/translatable_object.h"

/// One end of a gate's beam: a moving object of its own and an obstacle for the ship.
class GateGenerator : public TranslatableObject, public IObstacle {};
