#pragma once

#include "engine/core/template.h"

/// One kind of pooled object: which template is copied, how many copies the pool makes when
/// the mission scene is created and whether the kind may grow when no copy is free.
struct ObjectPoolItem {
    const engine::Template* objectToPool = nullptr;  ///< the template copied (not owned)
    int amountToPool = 0;                            ///< copies made at creation
    bool shouldExpand = false;                       ///< may grow when every copy is busy
};
