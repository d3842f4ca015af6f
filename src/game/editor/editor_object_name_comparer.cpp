/*
 * Compares two placed objects through their scene objects' names; neither pointer may be null.
 */
#include "game/editor/editor_object_name_comparer.h"

#include "engine/core/game_object.h"
#include "game/editor/editor_object.h"

bool EditorObjectNameComparer::operator()(const EditorObject* a, const EditorObject* b) const {
    return a->GetGameObject().GetName() < b->GetGameObject().GetName();
}
