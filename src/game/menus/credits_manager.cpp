/*
 * Builds the credits list once at start, making one line from the template for each configured
 * entry, or nothing without a container or a template.
 */
#include "game/menus/credits_manager.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "game/core/data_manager.h"
#include "game/presentation/translatable.h"

void CreditsManager::Start() {
    if (wrapper == nullptr || !textCreditsTemplate.Valid()) {
        return;
    }
    for (const Quorvell::Data::CreditsData& credit : DataManager::GameData.credits) {
        engine::GameObject* line =
            textCreditsTemplate.Instantiate(GetGameObject().GetScene(), &wrapper->GetGameObject());
        const std::vector<engine::Text*> texts = line->GetComponentsInChildren<engine::Text>(true);
        // Such a line stays in the panel with the template's own texts; the loop goes on with the
        // next entry.
        if (texts.size() < 2) {
            continue;
        }
        if (auto* title = texts[0]->GetGameObject().GetComponent<Translatable>()) {
            title->SetLabel(credit.key);
        }
        texts[1]->SetText(credit.value);
    }
}
