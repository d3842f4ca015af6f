/*
 * Fills one slot of a level list from the level held in levelData and hands that level, or an
 * empty start, to the editor through EditorManager's static fields before the editor scene loads.
 * SetLevelData stores the level and refreshes the labels. The memory and flights labels are built
 * in two stages: Translate puts the translated word in place, then the OnTranslated callback bound
 * in Awake appends the numbers. Without a level the refresh methods leave the labels untouched.
 */
#include "game/editor/publish/level_slot.h"

#include <chrono>
#include <cstdio>

#include "engine/ui/text.h"
#include "game/auth/auth_manager.h"
#include "game/core/const.h"
#include "game/core/scene_change.h"
#include "game/editor/editor_manager.h"
#include "game/presentation/translatable.h"

void LevelSlot::Awake() {
    if (Translatable* memory = textData1.Get()) {
        memory->OnTranslated = [this] { UpdateMemoryUsed(); };
    }
    if (Translatable* flights = textData2.Get()) {
        flights->OnTranslated = [this] { UpdateWinnings(); };
    }
}

void LevelSlot::SetLevelData(Quorvell::Data::LevelData level) {
    levelData = std::move(level);
    UpdateSlotValues();
}

// The comparison is strict: with an allowance of 5, a player who has made 4 levels may start
// another and one who has made 5 may not.
bool LevelSlot::CanCreateNewLevel() {
    const Quorvell::Data::UserData& user = AuthManager::CurrentUser;
    return user.missionsCreated < user.editorLevelsMax;
}

void LevelSlot::NewLevel() {
    if (!CanCreateNewLevel()) {
        onMaxLevelsCreated.Invoke();
        return;
    }
    // Both fields are cleared before the scene loads, so neither the data nor the document
    // reference of a level edited earlier carries over into the new one.
    EditorManager::EditorLevelData.reset();
    EditorManager::LevelRef.reset();
    SceneChange::LoadScene(Const::Scene::Editor);
}

void LevelSlot::LoadLevel() {
    EditorManager::EditorLevelData = levelData;
    EditorManager::LevelRef = LevelRef;
    SceneChange::LoadScene(Const::Scene::Editor);
}

std::string LevelSlot::FormatDate(const Quorvell::Data::DateTime& time) {
    // Rounding down to whole days drops the time of day, also for times before 1970, where plain
    // truncation would land on the following day.
    const auto days = std::chrono::floor<std::chrono::days>(time.Time());
    const std::chrono::year_month_day date{days};
    char text[16];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d", static_cast<unsigned>(date.day()),
                  static_cast<unsigned>(date.month()), static_cast<int>(date.year()));
    return text;
}

void LevelSlot::UpdateSlotValues() {
    if (!levelData) {
        return;
    }
    if (engine::Text* title = textTitle.Get()) {
        title->SetText(levelData->title);
    }
    // Each label shows its translation first; the values follow it.
    if (Translatable* memory = textData1.Get()) {
        memory->Translate();
    }
    if (Translatable* flights = textData2.Get()) {
        flights->Translate();
    }
    if (engine::Text* date = textData3.Get()) {
        date->SetText(FormatDate(levelData->updatedOn));
    }
}

// Adds to whatever the label shows, so it must follow a fresh translation; two calls in a row
// would show the numbers twice.
void LevelSlot::Append(Translatable* label, const std::string& text) {
    if (label == nullptr || !label->textComponent) {
        return;
    }
    label->textComponent->SetText(label->textComponent->GetText() + text);
}

void LevelSlot::UpdateMemoryUsed() {
    if (!levelData) {
        return;
    }
    // The total is the base memory plus the added memory: 40 used, 100 base and 20 added give ":
    // 40/120". The sum is widened first so that two large ints cannot overflow.
    Append(textData1.Get(), ": " + std::to_string(levelData->memoryUsed) + "/" +
                                std::to_string(static_cast<long long>(levelData->memoryTotal) +
                                               levelData->memoryAdded));
}

void LevelSlot::UpdateWinnings() {
    if (!levelData) {
        return;
    }
    // Flights played are wins plus fails, so 3 wins and 2 fails read ": 3/5".
    Append(textData2.Get(),
           ": " + std::to_string(levelData->winnings) + "/" +
               std::to_string(static_cast<long long>(levelData->winnings) + levelData->fails));
}
