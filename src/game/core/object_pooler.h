#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "game/core/object_pool_item.h"

/// The mission scene's pool: inactive copies of every pooled kind (arrows, explosions, level
/// objects), made when the scene is created. A caller takes a copy by its kind's index,
/// places and activates it; deactivating it hands it back.
class ObjectPooler : public engine::Component {
public:
    /// The pool of the running mission scene (null before the first one).
    static ObjectPooler* SharedInstance;
    /// Seconds a new copy waits before its sound plays when it is activated.
    static constexpr float SOUND_ENABLE_DELAY = 0.5f;

    /// Scene setting: the pooled kinds; a kind's place in the list is its pool index.
    std::vector<ObjectPoolItem> itemsToPool;

    /// Makes every kind's copies, in list order.
    void Awake() override;
    /// Forgets the shared reference when it is this pool.
    void OnDestroy() override;

    /// An inactive copy of kind `index`, or null when the kind is used up and may not grow
    /// (or `index` names no kind).
    engine::GameObject* GetPooledObject(int index);
    /// Every copy of kind `index`, in slot order (empty for a bad index).
    const std::vector<engine::GameObject*>& PooledObjects(int index) const;
    /// The slot handed out last for kind `index`.
    int Position(int index) const;

private:
    engine::GameObject* MakeCopy(const ObjectPoolItem& item);
    engine::Routine StartEnablingSound(engine::GameObject* copy);

    std::vector<std::vector<engine::GameObject*>> pooledObjectsList;
    std::vector<int> positions;
};
