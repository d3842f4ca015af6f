/*
 * Turns the registry's kinds, in one pass, into templates, pool entries and model copies of the
 * level object kinds. Templates and pool entries grow together, so a kind's position in `Kinds()`
 * finds it in both lists.
 */
#include "game/scenes/mission/mission_assets.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/scenes/templates/template_registry.h"

void MissionAssets::Load(const TemplateRegistry& registry, engine::SpriteCache* sprites) {
    templates.clear();
    poolItems.clear();
    objectsMap.objects.clear();
    const std::vector<PooledKind>& kinds = registry.Kinds();
    for (size_t i = 0; i < kinds.size(); ++i) {
        const PooledKind& kind = kinds[i];
        TemplateContext context{sprites, static_cast<int>(i), &registry};
        PooledKind::Factory build = kind.build;
        templates.push_back(std::make_unique<engine::Template>(
            kind.name, [build, context](engine::GameObject& root) {
                if (build) {
                    build(root, context);
                }
            }));
        // The entry keeps a bare pointer; as each template sits behind its own unique_ptr, its
        // address holds when the vector grows.
        poolItems.push_back({templates.back().get(), kind.amountToPool, kind.shouldExpand});
        if (kind.levelObject) {
            engine::GameObject* model =
                templates.back()->Instantiate(GetGameObject().GetScene(), &GetGameObject(), false);
            objectsMap.objects.push_back(model);
        }
    }
}

// An index outside the list, such as -1, gives null.
const engine::Template* MissionAssets::TemplateAt(int index) const {
    return index >= 0 && index < static_cast<int>(templates.size())
               ? templates[static_cast<size_t>(index)].get()
               : nullptr;
}
