#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stack>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/vec2.h"
#include "game/data/level_data.h"
#include "game/data/level_object_data.h"
#include "services/docdb/document_reference.h"

namespace engine {
class Dropdown;
class GameObject;
class Template;
}  // namespace engine

class EditorObject;
class IObjectControlPanel;
class MemoryController;
class ScriptableObjectsMap;
class UIPathManager;

/// The controller of the editor scene: it builds the palette from the editor configuration,
/// places a planet in a new level or re-creates a stored one, keeps the registry of placed
/// objects by type (with the ids removals free), keeps the control panel's parent and
/// switch-target lists in step, turns placed objects into level records, and hands the built
/// level to the mission scene for a test flight. It also unpublishes a stored level.
class EditorManager : public engine::Component {
public:
    /// Action taking the palette entries, in palette order.
    using PaletteAction = std::function<void(const std::vector<EditorObject*>&)>;
    /// World units between a new level's planet and the top of the screen.
    static constexpr float PLANET_TOP_MARGIN = 0.8f;

    /// Scene setting: parent of the palette entries.
    engine::Handle<engine::GameObject> objectsContainer;
    /// Scene setting: parent of all placed objects.
    engine::Handle<engine::GameObject> placedObjectsWrapper;
    /// Scene setting: the editor-object template, copied per palette entry and per copy.
    const engine::Template* editorObject = nullptr;
    /// Scene setting: the object control panel, or null.
    IObjectControlPanel* objectControlPanel = nullptr;
    /// Scene setting: the path editor.
    engine::Handle<UIPathManager> pathManager;
    /// Scene setting: the laser drawn between a gate and its twin.
    const engine::Template* laserTemplate = nullptr;
    /// Scene setting: the memory bar.
    engine::Handle<MemoryController> memoryController;
    /// Scene setting: the control panel's list of possible parents (option 0 is "none").
    engine::Handle<engine::Dropdown> dropdownParents;
    /// Scene setting: the control panel's list of possible switch targets (option 0 "none").
    engine::Handle<engine::Dropdown> dropdownSwitches;
    /// Scene setting: the object-type map.
    const ScriptableObjectsMap* objectsMap = nullptr;
    /// Scene setting: the notice shown when a level could not be withdrawn, or empty.
    engine::Handle<engine::GameObject> panelUnpublishFailed;
    /// Scene setting: where the JSON export goes ("": the user's desktop folder).
    std::filesystem::path exportFolder;
    /// Memory units taken by the placed objects.
    int objectsCount = 0;
    /// Seconds the degree indicator of a selected object stays visible.
    float SHOW_DEGREES_TIME = 0.0f;

    /// The stored document of the level being edited, or none.
    static std::optional<services::DocumentReference> LevelRef;
    /// The level being edited, or none for a new level.
    static std::optional<Quorvell::Data::LevelData> EditorLevelData;
    /// Raised with a message when a level could not be withdrawn.
    engine::Event<const std::string&> OnUnpublishFailed;

    /// The placed objects of each type, in placement order (gate twins included).
    std::map<std::string, std::vector<EditorObject*>> editorObjectsByType;
    /// All placed objects in placement order.
    std::vector<EditorObject*> editorObjects;
    /// Ids freed by removals, per type, last freed on top.
    std::map<std::string, std::stack<std::string>> RemovedIds;

    /// The placed objects of `type` (an empty list is made on first use).
    std::vector<EditorObject*>& operator[](const std::string& type);
    /// The palette entries, in palette order.
    const std::vector<EditorObject*>& Palette() const { return palette; }

    /// Builds the palette and places the level's objects (with the configuration held).
    void Start() override;
    /// Clears the selection.
    void OnDestroy() override;

    /// Builds the palette from the editor configuration; `onComplete` gets its entries.
    void InstantiateAvailableEditorObjects(const PaletteAction& onComplete = {});
    /// The delete action: a new level for an unpublished one; else withdraws the stored
    /// level and, once that succeeded, opens the main screen.
    void ResetEditor();
    /// Deletes the stored document of the level and takes back what publishing gave, once
    /// the delete succeeded; `onDone` learns whether it did.
    void UnpublishLevel(const Quorvell::Data::LevelData& levelData,
                        std::function<void(bool)> onDone = {});
    /// True while memory is left for one more object.
    bool CanInstantiate() const;
    /// Registers a placed object taking `memoryValue` units.
    void AddObject(EditorObject& obj, int memoryValue = 1);
    /// Forgets a placed object, frees its units and its id, and destroys it at frame end.
    void RemoveObject(EditorObject& obj, int memoryValue = 1);
    /// Lists the object in the parent and switch-target lists it qualifies for.
    void AddObjectToDropdowns(const EditorObject& obj);
    /// Takes the object out of both lists.
    void RemoveObjectFromDropdowns(const EditorObject& obj);
    /// A fresh id for a new object of `type` (a freed one first, last freed first).
    std::string CreateObjectId(const std::string& type, bool isTwin = false);
    /// The edit action of a placed object.
    void OpenControlPanel(EditorObject& obj);
    /// Writes position, rotation, movement, path and gate ends into the object's record.
    void SaveObjectEssentialData(EditorObject& obj);
    /// Writes the object's path points as its destinations.
    void SaveDestinations(EditorObject& obj);
    /// Writes a gate's twin and both ends into the gate's record.
    void SaveGateData(EditorObject& obj);
    /// The control panel's confirm action for the selected object.
    void SaveSelectedObjectData();
    /// Writes the control panel's values into `obj`'s record.
    void SaveObjectDataFromPanel(EditorObject& obj);
    /// Places a copy of a palette entry, from a stored record when given; returns the copy.
    EditorObject* CloneEditorObject(EditorObject& entry,
                                    const Quorvell::Data::LevelObjectData* data = nullptr);
    /// Re-creates the stored level, or places the planet of a new one.
    void LoadEditorObjectsDataIfExists(const std::vector<EditorObject*>& entries);
    /// Makes the path points of a stored path.
    void LoadDestinationsAndCreatePathPoints(EditorObject& obj);
    /// Puts a stored gate's twin at its stored place with its stored path.
    void LoadGateTwinDataIfExists(EditorObject& obj);
    /// The level as placed now (what a test flight flies).
    Quorvell::Data::LevelData BuildLevelData();
    /// The test flight: builds the level, holds it and opens the mission scene.
    void SaveLevelData();
    /// Gives a newly built level the identity of the stored one.
    static void SetDataToPreserve(Quorvell::Data::LevelData& levelData);
    /// Writes `levelData` as JSON to "<export folder>/<safe title>.json"; returns the file.
    /// Throws std::runtime_error when it cannot be written.
    std::filesystem::path SaveLevelDataFile(const Quorvell::Data::LevelData& levelData) const;
    /// A file name made of `title` that stays in its folder (letters, digits, spaces, '-'
    /// and '_' kept, everything else '_'; never empty, never starting with a dot).
    static std::string SafeFileName(const std::string& title);
    /// The placed object called `id` (a gate, not its twin), or null.
    EditorObject* FindObject(const std::string& id) const;

private:
    void ClearReferencesTo(const std::string& id);
    void ClosePanels();
    bool IdInUse(const std::string& type, const std::string& id) const;
    engine::Vec2 NewPlanetPosition() const;

    std::vector<EditorObject*> palette;
};
