/*
 * Asks the document store for the signed-in player's levels and builds one LevelSlot per readable
 * document. Start shows the counts and sends the query; the rest happens in the callback that
 * receives the answer. OnLevelsListed is raised at the end of that callback, after the slots are
 * made and the loader is hidden, so listeners find the list complete.
 */
#include "game/editor/publish/editor_levels_manager.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "engine/ui/text.h"
#include "game/auth/auth_manager.h"
#include "game/core/logging.h"
#include "game/editor/publish/level_slot.h"
#include "services/docdb/document_store.h"

void EditorLevelsManager::Start() {
    UpdateInfoText();
    GetUserLevels("levels", [this] { UpdateInfoText(); });
}

// Dereferences the default store, so callers must make sure there is one, as GetUserLevels does.
services::Query EditorLevelsManager::UserLevelsQuery(const std::string& collection) {
    return services::DocumentStore::DefaultInstance()
        ->Collection(collection)
        .WhereEqualTo(EQUAL_TO, AuthManager::CurrentUserId)
        .OrderByDescending(ORDER_BY);
}

void EditorLevelsManager::GetUserLevels(const std::string& collection,
                                        std::function<void()> onLevelsLoaded) {
    if (services::DocumentStore::DefaultInstance() == nullptr) {
        return;
    }
    // The answer may arrive after this component is destroyed, so the callback holds a handle,
    // which then yields null, and not `this`.
    engine::Handle<EditorLevelsManager> self = this;
    UserLevelsQuery(collection)
        .Get([self,
              onLevelsLoaded](const services::ServiceResultOf<services::QuerySnapshot>& result) {
            EditorLevelsManager* manager = self.Get();
            if (manager == nullptr) {
                return;
            }
            if (!result.IsSucceeded()) {
                // The loader stays: the list never came.
                engine::Debug::LogError("The player's levels could not be listed: " +
                                        result.Error().Message());
                // Raised on failure too, so that listeners are not left waiting.
                manager->OnLevelsListed.Invoke();
                return;
            }
            const services::QuerySnapshot& found = result.Value();
            if (found.Empty()) {
                Logging::Log("No levels found.");
                // Reached only after a successful answer, so a failed query is not presented as
                // having no levels.
                if (manager->textEmpty) {
                    manager->textEmpty->SetActive(true);
                }
            }
            for (const services::DocumentSnapshot& document : found) {
                // No document could get a slot without these, so the loop ends, but the steps
                // after it still run.
                if (manager->levelSlotTemplate == nullptr || !manager->levelsWrapper) {
                    break;
                }
                Quorvell::Data::LevelData level;
                // Parsing comes before the slot is instantiated: an unreadable document is skipped
                // alone and leaves no blank slot behind.
                try {
                    level = Quorvell::Data::LevelData::FromJson(document.Data());
                } catch (const std::exception& error) {
                    engine::Debug::LogError("Level " + document.Id() +
                                            " is skipped: " + error.what());
                    continue;
                }
                engine::GameObject* slotObject = manager->levelSlotTemplate->Instantiate(
                    manager->GetGameObject().GetScene(), manager->levelsWrapper.Get());
                if (auto* slot = slotObject->GetComponent<LevelSlot>()) {
                    slot->LevelRef = document.Reference();
                    slot->SetLevelData(std::move(level));
                    manager->slots.emplace_back(slot);
                }
            }
            // Depends on the documents found, not the slots made: it also runs when each document
            // was skipped.
            if (!found.Empty() && onLevelsLoaded) {
                onLevelsLoaded();
            }
            if (manager->loader) {
                manager->loader->SetActive(false);
            }
            manager->OnLevelsListed.Invoke();
        });
}

void EditorLevelsManager::UpdateInfoText() {
    if (engine::Text* info = textInfo.Get()) {
        info->SetText(std::to_string(AuthManager::CurrentUser.missionsCreated) + "/" +
                      std::to_string(AuthManager::CurrentUser.editorLevelsMax));
    }
}
