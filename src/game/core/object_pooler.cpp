/*
 * Keeps one list of copies per pooled kind and hands out inactive ones in rotation. Awake fills
 * the lists; afterwards a kind's index selects its copies, its position and its growth rule, so
 * itemsToPool must keep its order and length from then on. GetPooledObject only picks a copy: the
 * caller's activation is what makes it busy, and deactivation frees it again. Copies that carry a
 * sound also start a delayed routine when they are made.
 */
#include "game/core/object_pooler.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"

ObjectPooler* ObjectPooler::SharedInstance = nullptr;

void ObjectPooler::Awake() {
    SharedInstance = this;
    // Both lists start empty so that list position equals kind index even if Awake runs again.
    pooledObjectsList.clear();
    positions.clear();
    for (const ObjectPoolItem& item : itemsToPool) {
        std::vector<engine::GameObject*> copies;
        for (int i = 0; i < item.amountToPool; ++i) {
            copies.push_back(MakeCopy(item));
        }
        pooledObjectsList.push_back(std::move(copies));
        positions.push_back(0);
    }
}

void ObjectPooler::OnDestroy() {
    // Another pool may have taken the shared reference since; clearing it then would lose that
    // pool.
    if (SharedInstance == this) {
        SharedInstance = nullptr;
    }
}

// Searches in a ring from the slot after the last one: with 4 copies and last slot 2 it tries 3, 0
// and 1.
engine::GameObject* ObjectPooler::GetPooledObject(int index) {
    if (index < 0 || index >= static_cast<int>(pooledObjectsList.size())) {
        return nullptr;
    }
    std::vector<engine::GameObject*>& copies = pooledObjectsList[static_cast<size_t>(index)];
    const int count = static_cast<int>(copies.size());
    const int last = positions[static_cast<size_t>(index)];
    // The slot handed out last is not looked at again: the count - 1 slots after it are.
    for (int step = 1; step < count; ++step) {
        const int slot = (last + step) % count;
        if (!copies[static_cast<size_t>(slot)]->ActiveInHierarchy()) {
            positions[static_cast<size_t>(index)] = slot;
            return copies[static_cast<size_t>(slot)];
        }
    }
    const ObjectPoolItem& item = itemsToPool[static_cast<size_t>(index)];
    if (!item.shouldExpand) {
        return nullptr;
    }
    engine::GameObject* grown = MakeCopy(item);
    // Goes into the pool's own list through the reference, so later searches include the new copy.
    copies.push_back(grown);
    return grown;
}

const std::vector<engine::GameObject*>& ObjectPooler::PooledObjects(int index) const {
    // Static, so the returned reference stays valid after the call.
    static const std::vector<engine::GameObject*> none;
    if (index < 0 || index >= static_cast<int>(pooledObjectsList.size())) {
        return none;
    }
    return pooledObjectsList[static_cast<size_t>(index)];
}

int ObjectPooler::Position(int index) const {
    if (index < 0 || index >= static_cast<int>(positions.size())) {
        return 0;
    }
    return positions[static_cast<size_t>(index)];
}

// The kind's objectToPool must be set, as it is used without a check.
engine::GameObject* ObjectPooler::MakeCopy(const ObjectPoolItem& item) {
    engine::GameObject* copy =
        item.objectToPool->Instantiate(GetGameObject().GetScene(), &GetGameObject(), false);
    if (copy->GetComponentInChildren<engine::AudioSource>(true) != nullptr) {
        StartRoutine(StartEnablingSound(copy));
    }
    return copy;
}

engine::Routine ObjectPooler::StartEnablingSound(engine::GameObject* copy) {
    co_await engine::Seconds{SOUND_ENABLE_DELAY};
    // Copies made while the pool fills stay silent; from now on each activation plays.
    if (auto* source = copy->GetComponentInChildren<engine::AudioSource>(true)) {
        source->SetPlayOnAwake(true);
    }
}
