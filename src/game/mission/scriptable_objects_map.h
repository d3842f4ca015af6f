#pragma once

#include <string>
#include <vector>

#include "engine/core/game_object.h"

/// Finds a level object's template by its type name. The entries are inactive model copies
/// of the templates (never played), named exactly like the type strings of level objects.
class ScriptableObjectsMap {
public:
    /// The templates' model copies, in order (not owned: they belong to their scene).
    std::vector<engine::GameObject*> objects;

    /// The first entry whose name equals `key` exactly, or null.
    engine::GameObject* GetObject(const std::string& key) const;
};
