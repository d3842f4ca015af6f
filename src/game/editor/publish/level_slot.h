#pragma once

#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/data/level_data.h"
#include "services/docdb/document_reference.h"

namespace engine {
class Text;
}  // namespace engine

class Translatable;

/// One level of the player's own list: its title, memory as used/total, flights as won/played
/// and the day of its last change ("dd/MM/yyyy"). Its buttons open the level in the editor, or
/// start a new level while the player's level allowance lasts.
class LevelSlot : public engine::Component {
public:
    /// Scene setting: the title.
    engine::Handle<engine::Text> textTitle;
    /// Scene setting: the memory label ("Memory" + ": used/total").
    engine::Handle<Translatable> textData1;
    /// Scene setting: the flights label ("Flights" + ": won/played").
    engine::Handle<Translatable> textData2;
    /// Scene setting: the day of the last change.
    engine::Handle<engine::Text> textData3;
    /// Raised when no new level may be started.
    engine::Event<> onMaxLevelsCreated;

    /// The level shown; writing it refreshes the slot.
    const std::optional<Quorvell::Data::LevelData>& LevelData() const { return levelData; }
    /// Shows `level`.
    void SetLevelData(Quorvell::Data::LevelData level);
    /// The stored document of the level.
    std::optional<services::DocumentReference> LevelRef;

    /// Follows the labels' translations.
    void Awake() override;

    /// Starts a new level in the editor, or raises onMaxLevelsCreated at the allowance.
    void NewLevel();
    /// Opens this slot's level in the editor.
    void LoadLevel();
    /// True while the player has levels left to make.
    static bool CanCreateNewLevel();
    /// Shows the title, memory, flights and date.
    void UpdateSlotValues();
    /// Appends ": used/total" to the memory label.
    void UpdateMemoryUsed();
    /// Appends ": won/played" to the flights label.
    void UpdateWinnings();
    /// `time` as "dd/MM/yyyy" (UTC).
    static std::string FormatDate(const Quorvell::Data::DateTime& time);

private:
    void Append(Translatable* label, const std::string& text);

    std::optional<Quorvell::Data::LevelData> levelData;
};
