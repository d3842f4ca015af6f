/*
 * Keeps the pooled kinds in one list where position is the pool index. Lookups scan it by name and
 * answer -1 or null for a miss. Factories reach the same lookup through TemplateContext.
 */
#include "game/scenes/templates/template_registry.h"

#include <utility>

#include "engine/render/sprite_cache.h"

int TemplateContext::IndexOf(const std::string& name) const {
    return registry != nullptr ? registry->IndexOf(name) : -1;
}

engine::SpritePtr TemplateContext::Sprite(const std::string& file) const {
    return sprites != nullptr ? sprites->Load("sprites/" + file) : nullptr;
}

TemplateRegistry& TemplateRegistry::Mission() {
    static TemplateRegistry registry = [] {
        TemplateRegistry made;
        RegisterBuiltInKinds(made);
        return made;
    }();
    return registry;
}

void TemplateRegistry::Add(PooledKind kind) {
    for (PooledKind& existing : kinds) {
        if (existing.name == kind.name) {
            // Replacing in place keeps the indices already handed out valid; erasing and appending
            // would shift the later kinds.
            existing = std::move(kind);
            return;
        }
    }
    kinds.push_back(std::move(kind));
}

int TemplateRegistry::IndexOf(const std::string& name) const {
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (kinds[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const PooledKind* TemplateRegistry::Find(const std::string& name) const {
    const int index = IndexOf(name);
    // The pointer leads into the vector, so a later Add can invalidate it.
    return index >= 0 ? &kinds[static_cast<size_t>(index)] : nullptr;
}

void TemplateRegistry::SetAmount(const std::string& name, int amountToPool) {
    const int index = IndexOf(name);
    if (index >= 0) {
        kinds[static_cast<size_t>(index)].amountToPool = amountToPool;
    }
}
