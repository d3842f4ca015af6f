/*
 * Adds a delete button to the editor's action column and builds the card that asks for
 * confirmation. The button only switches the card on; cancel switches it off, and confirm switches
 * it off and then resets the editor. The question and the two warnings are created hidden and
 * handed to a DeletePanelController through its texts array.
 */
#include "game/scenes/editor/delete_panel.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/editor/editor_manager.h"
#include "game/editor/publish/delete_panel_controller.h"
#include "game/scenes/start/screen_kit.h"

namespace {

constexpr engine::Vec2 BUTTON{280.0f, 110.0f};

}  // namespace

void DeletePanel::Build(engine::GameObject* canvas, engine::GameObject* actions, int index,
                        float spacing, EditorManager* manager) {
    engine::Button* open =
        ScreenKit::CreateButton(actions, "Delete", "editor_delete", "Delete", BUTTON, 0.0f);
    auto* rect = open->GetGameObject().GetComponent<engine::RectTransform>();
    rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect->SetPivot({0.5f, 1.0f});
    // Counts slots down from the top of the column: index 3 with a spacing of 130 gives y = -390,
    // one slot below a button at -260.
    rect->SetAnchoredPosition({0.0f, -spacing * static_cast<float>(index)});
    if (engine::Text* caption = open->GetGameObject().GetComponentInChildren<engine::Text>()) {
        caption->SetFontSize(36.0f);
    }

    engine::GameObject* panel =
        ScreenKit::CreateModal(canvas, "Delete Panel", {900.0f, 760.0f}, 900.0f);
    // CreateModal returns the inner card; its parent is what gets switched on and off, and the
    // card follows with everything on it.
    engine::GameObject* shade = panel->Parent();
    auto* controller = panel->AddComponent<DeletePanelController>();
    const char* keys[] = {"editor_delete_question", "editor_delete_memory",
                          "editor_delete_published"};
    const char* fallbacks[] = {"Delete this level?", "The memory bought for it is lost.",
                               "The published level is withdrawn."};
    // Rows lie 120 apart, at 110, 230 and 350, ahead of the buttons at 520 and 660. The index in
    // texts is fixed: 0 the question, 1 the memory warning, 2 the publication warning.
    for (int i = 0; i < 3; ++i) {
        engine::Text* text = ScreenKit::CreateLabel(
            panel, i == 0 ? "Question" : "Warning " + std::to_string(i), keys[i], fallbacks[i],
            i == 0 ? 52.0f : 40.0f, {820.0f, 110.0f}, 110.0f + 120.0f * i);
        if (i > 0) {
            text->SetColor(ScreenKit::ERROR_TEXT);
        }
        controller->texts[static_cast<std::size_t>(i)] = &text->GetGameObject();
        text->GetGameObject().SetActive(false);
    }
    engine::Button* confirm = ScreenKit::CreateButton(panel, "Confirm Button", "editor_delete",
                                                      "Delete", {600.0f, 130.0f}, 520.0f);
    engine::Button* cancel = ScreenKit::CreateLinkButton(panel, "Cancel Button", "cancel", "Cancel",
                                                         {420.0f, 100.0f}, 660.0f);
    engine::Handle<engine::GameObject> card = shade;
    engine::Handle<EditorManager> owner = manager;
    open->OnClick.AddListener([card] {
        if (engine::GameObject* s = card.Get()) {
            s->SetActive(true);
        }
    });
    cancel->OnClick.AddListener([card] {
        if (engine::GameObject* s = card.Get()) {
            s->SetActive(false);
        }
    });
    // The card is hidden first, so it closes even when the manager is already gone.
    confirm->OnClick.AddListener([card, owner] {
        if (engine::GameObject* s = card.Get()) {
            s->SetActive(false);
        }
        if (EditorManager* m = owner.Get()) {
            m->ResetEditor();
        }
    });
}
