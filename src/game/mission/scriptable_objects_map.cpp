/*
 * Looks templates up by a linear, case-sensitive name search that skips null entries.
 */
#include "game/mission/scriptable_objects_map.h"

engine::GameObject* ScriptableObjectsMap::GetObject(const std::string& key) const {
    for (engine::GameObject* object : objects) {
        if (object != nullptr && object->GetName() == key) {
            return object;
        }
    }
    return nullptr;
}
