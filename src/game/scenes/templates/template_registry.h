#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/render/sprite.h"

namespace engine {
class GameObject;
class SpriteCache;
}  // namespace engine

class TemplateRegistry;

/// What a pooled kind's factory is given when the mission scene builds its templates.
struct TemplateContext {
    engine::SpriteCache* sprites = nullptr;      ///< the art; null when nothing is drawn
    int indexInPool = 0;                         ///< this kind's place in the object pool
    const TemplateRegistry* registry = nullptr;  ///< every kind, for the indices of others

    /// The pool index of the kind called `name`, or -1 when there is none.
    int IndexOf(const std::string& name) const;
    /// The sprite of `content/sprites/<file>`, or null without art.
    engine::SpritePtr Sprite(const std::string& file) const;
};

/// One kind of object the mission scene pools: its template's name (for level objects also
/// their type name in level documents), how many copies the pool makes at first, whether it
/// may grow, and how a copy is built.
struct PooledKind {
    /// Builds one copy on `root`, an inactive object already named after the kind.
    using Factory = std::function<void(engine::GameObject& root, const TemplateContext& context)>;

    std::string name;          ///< template name; a level object's type name
    int amountToPool = 1;      ///< copies made when the scene is created
    bool shouldExpand = true;  ///< may grow when every copy is busy
    bool levelObject = false;  ///< listed in the object-type map (placed by level documents)
    Factory build;             ///< builds one copy
};

/// The kinds every mission scene pools, in pool order (a kind's place is its pool index).
/// The game's own kinds (arrow, explosion, planet, asteroid) are listed on first use; other
/// subsystems add theirs with Add before the first mission scene is built, or list them in
/// RegisterBuiltInKinds. Main thread only.
class TemplateRegistry {
public:
    /// The registry the mission scene uses, with the built-in kinds listed.
    static TemplateRegistry& Mission();

    /// Adds a kind at the end of the pool, or replaces the kind of the same name in its place.
    void Add(PooledKind kind);
    /// Every kind, in pool order.
    const std::vector<PooledKind>& Kinds() const { return kinds; }
    /// The pool index of the kind called `name`, or -1.
    int IndexOf(const std::string& name) const;
    /// The kind called `name`, or null.
    const PooledKind* Find(const std::string& name) const;
    /// Changes how many copies of `name` the pool makes at first; unknown names are ignored.
    void SetAmount(const std::string& name, int amountToPool);

private:
    std::vector<PooledKind> kinds;
};

/// Lists the game's built-in kinds in `registry`, in their pool order.
void RegisterBuiltInKinds(TemplateRegistry& registry);
