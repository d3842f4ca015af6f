#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/template.h"
#include "game/core/object_pool_item.h"
#include "game/mission/scriptable_objects_map.h"

class TemplateRegistry;

namespace engine {
class SpriteCache;
}

/// Holds what the mission scene's pool and controller read for as long as the scene lives:
/// one template per pooled kind, the pool's list of kinds, and the object-type map with its
/// inactive model copies (never played) of the level object kinds.
class MissionAssets : public engine::Component {
public:
    /// Makes the templates of every kind of `registry` (art from `sprites`, may be null) and
    /// the model copies of the level object kinds under this component's (inactive) object.
    void Load(const TemplateRegistry& registry, engine::SpriteCache* sprites);

    /// The pool's kinds, in pool order (templates owned here).
    const std::vector<ObjectPoolItem>& PoolItems() const { return poolItems; }
    /// The object-type map.
    const ScriptableObjectsMap& ObjectsMap() const { return objectsMap; }
    /// The template of the kind at `index`, or null.
    const engine::Template* TemplateAt(int index) const;

private:
    std::vector<std::unique_ptr<engine::Template>> templates;
    std::vector<ObjectPoolItem> poolItems;
    ScriptableObjectsMap objectsMap;
};
