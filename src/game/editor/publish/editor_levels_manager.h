#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/data/level_data.h"
#include "services/docdb/document_reference.h"
#include "services/docdb/query.h"

namespace engine {
class GameObject;
class Template;
class Text;
}  // namespace engine

class LevelSlot;

/// The player's own levels on the main screen: one LevelSlot per level the player published,
/// the most recently changed first, and how many levels the player has made of their allowance.
class EditorLevelsManager : public engine::Component {
public:
    /// The field the list filters on: the level's author.
    static constexpr const char* EQUAL_TO = "author";
    /// The field the list is ordered by, newest first.
    static constexpr const char* ORDER_BY = "updatedOn";

    /// Scene setting: where the slots go.
    engine::Handle<engine::GameObject> levelsWrapper;
    /// Scene setting: the template of a slot (its root holds a LevelSlot).
    const engine::Template* levelSlotTemplate = nullptr;
    /// Scene setting: "made/allowed".
    engine::Handle<engine::Text> textInfo;
    /// Scene setting: the busy indicator, hidden once the list arrived.
    engine::Handle<engine::GameObject> loader;
    /// Scene setting: shown when the player has no level yet.
    engine::Handle<engine::GameObject> textEmpty;
    /// The slots made, in list order.
    std::vector<engine::Handle<LevelSlot>> slots;
    /// Raised once the list has arrived (also when empty or failed).
    engine::Event<> OnLevelsListed;

    /// Asks for the player's levels.
    void Start() override;

    /// The query of `collection` for the signed-in player's levels, newest change first.
    static services::Query UserLevelsQuery(const std::string& collection);
    /// Lists the player's levels of `collection` as slots, then `onLevelsLoaded` when there
    /// was at least one.
    void GetUserLevels(const std::string& collection, std::function<void()> onLevelsLoaded = {});
    /// Shows "made/allowed".
    void UpdateInfoText();
};
