/*
 * Sorts an object's components by kind in one pass and keeps the result, stamped with the scene's
 * structure version. A lookup with a current stamp returns the kept record, and any other rebuilds
 * it. Outside a walk, the first lookup after a structure change drops the whole map.
 */
#include "engine/ui/ui_element_cache.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

template <class T>
void KeepFirst(T*& slot, Component* component) {
    // Testing the slot first lets the earliest component win and saves the cast once it is filled.
    if (!slot) {
        slot = dynamic_cast<T*>(component);
    }
}

UiElementParts FindParts(const GameObject& object) {
    UiElementParts found;
    for (const auto& owned : object.Components()) {
        Component* component = owned.get();
        // Graphics draw until they are gone, as they always have; the single parts are those
        // GetComponent finds.
        if (auto* graphic = dynamic_cast<Graphic*>(component)) {
            found.graphics.push_back(graphic);
        }
        if (component->IsDestroying()) {
            continue;
        }
        KeepFirst(found.rect, component);
        KeepFirst(found.canvas, component);
        KeepFirst(found.group, component);
        KeepFirst(found.widget, component);
        KeepFirst(found.mask, component);
        KeepFirst(found.fitter, component);
        KeepFirst(found.layout, component);
        KeepFirst(found.element, component);
        KeepFirst(found.text, component);
    }
    return found;
}

}  // namespace

UiElementCache& UiElementCache::Of(const GameObject& object) {
    return object.GetScene().Extension<UiElementCache>();
}

const UiElementParts& UiElementCache::PartsOf(const GameObject& object) {
    const uint64_t now = scene->StructureVersion();
    // During a walk keptVersion is left behind as well, so a change made meanwhile still causes
    // the clearing at the first lookup after the last walk ends.
    if (walks == 0 && keptVersion != now) {
        // Objects may be gone: start afresh, which also lets go of their records.
        entries.clear();
        keptVersion = now;
    }
    // References into an unordered_map survive rehashing, so adding records does not move those
    // already handed out.
    auto [it, added] = entries.try_emplace(&object);
    Entry& entry = it->second;
    // A new entry's stamp starts at 0, which could equal the scene's version, so being added is
    // checked separately.
    if (added || entry.structureVersion != now) {
        entry.parts = FindParts(object);
        entry.structureVersion = now;
    }
    return entry.parts;
}

}  // namespace engine
