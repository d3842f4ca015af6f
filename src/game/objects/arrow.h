#pragma once

#include "engine/core/component.h"

/// Marks an arrow of the drawn route; the planet recognises arrows by it.
class Arrow : public engine::Component {};
