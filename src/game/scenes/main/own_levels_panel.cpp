/*
 * Builds a hidden card of the player's published levels and hands back the closure that opens it.
 * Build lays out the fixed widgets, then passes the list, the row template, the counter, the
 * loader and the empty note to an EditorLevelsManager on the panel. BuildSlot gives the template
 * the content of one row. Closing and opening only switch the shade off and on, so the same card
 * and its components are reused each time.
 */
#include "game/scenes/main/own_levels_panel.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/ui/button.h"
#include "engine/ui/default_controls.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/editor/publish/editor_levels_manager.h"
#include "game/editor/publish/level_slot.h"
#include "game/presentation/translatable.h"
#include "game/scenes/start/screen_kit.h"

namespace {

// Rows are as wide as the list. With the spacing of 16 set in Build, six rows need 6 * 170 + 5 *
// 16 = 1100 of the list's 1120 units; a seventh would run past it.
constexpr engine::Vec2 SLOT_SIZE{900.0f, 170.0f};

// A label that shows the translation of `key` and keeps it as its key.
Translatable* TranslatedLabel(engine::GameObject* parent, const std::string& name,
                              const std::string& key, const std::string& fallback, float x,
                              float fromTop, float width) {
    engine::Text* text =
        ScreenKit::CreateText(parent, name, fallback, 34.0f, {width, 50.0f}, fromTop);
    // CreateText takes only the distance from the top, so this second placement adds the sideways
    // offset and has to repeat the same `fromTop`.
    ScreenKit::PlaceFromTop(&text->GetGameObject(), x, fromTop);
    auto* translatable = text->GetGameObject().AddComponent<Translatable>();
    translatable->label = key;
    translatable->fallback = fallback;
    translatable->textComponent = text;
    return translatable;
}

// One slot: a button over the whole row opens the level.
void BuildSlot(engine::GameObject& root) {
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(SLOT_SIZE);
    // The button has the row's full size and is the parent of all the texts, so they move and hide
    // with it.
    engine::Button* open =
        engine::DefaultControls::CreateButton(&root, "Open Button", "", SLOT_SIZE);
    auto* slot = root.AddComponent<LevelSlot>();
    engine::Text* title =
        ScreenKit::CreateText(&open->GetGameObject(), "Title", "", 44.0f, {840.0f, 60.0f}, 45.0f);
    title->SetAlignment(engine::TextAlignment::MiddleLeft);
    title->SetBold(true);
    // The title and the date stay plain texts, as they carry the level's own data; only the memory
    // and flights labels have a translation key.
    slot->textTitle = title;
    // Memory covers x from -420 to -40 and flights begins at 120 - 160 = -40, so the two boxes
    // meet without overlapping. The left edge at -420 is also that of the 840 wide title.
    slot->textData1 = TranslatedLabel(&open->GetGameObject(), "Memory", "own_levels_memory",
                                      "Memory", -230.0f, 118.0f, 380.0f);
    slot->textData2 = TranslatedLabel(&open->GetGameObject(), "Flights", "own_levels_flights",
                                      "Flights", 120.0f, 118.0f, 320.0f);
    engine::Text* date =
        ScreenKit::CreateText(&open->GetGameObject(), "Date", "", 32.0f, {220.0f, 50.0f}, 118.0f);
    ScreenKit::PlaceFromTop(&date->GetGameObject(), 330.0f, 118.0f);
    slot->textData3 = date;
    // The listener holds a handle, not the raw pointer, so a press does nothing once the slot has
    // been destroyed.
    engine::Handle<LevelSlot> target = slot;
    open->OnClick.AddListener([target] {
        if (target) {
            target->LoadLevel();
        }
    });
}

}  // namespace

std::function<void()> OwnLevelsPanel::Build(engine::GameObject& canvas) {
    // The manager keeps the address of this template after Build has returned, so it has to be
    // static; a local one would leave that pointer dangling.
    static const engine::Template SLOT("Level Slot", &BuildSlot);
    engine::GameObject* panel =
        ScreenKit::CreateModal(&canvas, "Own Levels Panel", {1000.0f, 1700.0f}, 960.0f);
    // CreateModal returns the inner panel. Its parent, the shade, is the object to switch on and
    // off, as that hides the panel with it.
    engine::GameObject* shade = panel->Parent();
    ScreenKit::CreateLabel(panel, "Title", "own_levels_title", "My levels", 60.0f, {900.0f, 90.0f},
                           80.0f);
    engine::Text* info =
        ScreenKit::CreateText(panel, "Info", "0/0", 44.0f, {400.0f, 60.0f}, 165.0f);

    engine::GameObject* list =
        engine::DefaultControls::CreateElement(panel, "Levels", {900.0f, 1120.0f});
    // Centred at 800 and 1120 high, the list runs from 240 to 1360, below the counter, which ends
    // at 195, and above the note, which starts at 1400.
    ScreenKit::PlaceFromTop(list, 0.0f, 800.0f);
    auto* layout = list->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(16.0f);
    layout->SetChildAlignment(engine::TextAlignment::UpperCenter);
    // The layout only positions the rows; it neither resizes nor stretches them, so each keeps
    // SLOT_SIZE.
    layout->SetChildControl(false, false);
    layout->SetChildForceExpand(false, false);
    engine::Text* empty = ScreenKit::CreateLabel(panel, "No Levels", "own_levels_none",
                                                 "You have not published a level yet.", 42.0f,
                                                 {860.0f, 120.0f}, 420.0f);
    empty->GetGameObject().SetActive(false);
    engine::GameObject* loader = ScreenKit::CreateLoader(panel);

    // The new level button; at the allowance it shows why nothing opens.
    engine::Text* full =
        ScreenKit::CreateLabel(panel, "Max Levels", "own_levels_max",
                               "You have used all your levels.", 40.0f, {860.0f, 80.0f}, 1440.0f);
    full->SetColor(ScreenKit::ERROR_TEXT);
    full->GetGameObject().SetActive(false);
    engine::Button* create = ScreenKit::CreateButton(panel, "New Level Button", "own_levels_new",
                                                     "New level", {560.0f, 130.0f}, 1530.0f);
    // This LevelSlot stands for no published level and gets no texts. It is here for NewLevel and
    // for the event that reveals the note.
    auto* newLevel = create->GetGameObject().AddComponent<LevelSlot>();
    engine::Handle<engine::GameObject> fullNote = &full->GetGameObject();
    newLevel->onMaxLevelsCreated.AddListener([fullNote] {
        if (engine::GameObject* note = fullNote.Get()) {
            note->SetActive(true);
        }
    });
    engine::Handle<LevelSlot> starter = newLevel;
    create->OnClick.AddListener([starter] {
        if (starter) {
            starter->NewLevel();
        }
    });
    engine::Button* close = ScreenKit::CreateLinkButton(panel, "Close Button", "close", "Close",
                                                        {420.0f, 100.0f}, 1640.0f);
    engine::Handle<engine::GameObject> hide = shade;
    close->OnClick.AddListener([hide] {
        if (engine::GameObject* s = hide.Get()) {
            s->SetActive(false);
        }
    });

    // The shade is still inactive here, so the manager has its fields before the card is first
    // opened and the list is read.
    auto* manager = panel->AddComponent<EditorLevelsManager>();
    manager->levelsWrapper = list;
    manager->levelSlotTemplate = &SLOT;
    manager->textInfo = info;
    manager->loader = loader;
    manager->textEmpty = &empty->GetGameObject();
    loader->SetActive(true);
    engine::Handle<engine::GameObject> open = shade;
    return [open] {
        if (engine::GameObject* s = open.Get()) {
            // Over every element of the main screen, also those built after it.
            s->SetAsLastSibling();
            s->SetActive(true);
        }
    };
}
