/*
 * Runs the level editor: fills a palette of placeable types, rebuilds a stored level as clones of
 * palette entries, tracks what is placed and turns it back into a LevelData record. AddObject and
 * RemoveObject keep the object lists, the memory count and the dropdowns in step.
 * SaveObjectEssentialData brings an object's record up to date, and BuildLevelData runs it on
 * every object it stores. The level under edit and its document reference are static, so they
 * outlive the manager: SaveLevelData leaves the level there for a later Start, and ResetEditor
 * discards it or withdraws the published one.
 */
#include "game/editor/editor_manager.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <utility>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "engine/core/vec3.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/rect_transform.h"
#include "game/auth/auth_manager.h"
#include "game/core/const.h"
#include "game/core/data_manager.h"
#include "game/core/scene_change.h"
#include "game/core/utils.h"
#include "game/data/config_lookup.h"
#include "game/editor/editor_object.h"
#include "game/editor/editor_object_name_comparer.h"
#include "game/editor/i_object_control_panel.h"
#include "game/editor/memory_controller.h"
#include "game/editor/path_point.h"
#include "game/editor/ui_path_manager.h"
#include "game/mission/game_manager.h"
#include "game/mission/scriptable_objects_map.h"
#include "game/objects/level_object.h"
#include "game/presentation/extension_methods.h"
#include "services/docdb/document_store.h"

using Quorvell::Data::LevelData;
using Quorvell::Data::LevelObjectData;

// UnpublishLevel deletes the document through this reference and empties it once the delete has
// succeeded.
std::optional<services::DocumentReference> EditorManager::LevelRef;
std::optional<LevelData> EditorManager::EditorLevelData;

namespace {

// Counted in bytes, before SafeFileName trims the ends and without the ".json" ending.
constexpr size_t FILE_NAME_MAX = 64;

Quorvell::Data::Vector2 ToData(engine::Vec2 v) {
    return {v.x, v.y};
}

engine::Vec2 FromData(Quorvell::Data::Vector2 v) {
    return {v.x, v.y};
}

}  // namespace

std::vector<EditorObject*>& EditorManager::operator[](const std::string& type) {
    // Indexing a type not seen before creates an empty list for it. IdInUse uses find() instead,
    // so merely asking about a type adds nothing.
    return editorObjectsByType[type];
}

void EditorManager::Start() {
    if (!DataManager::HasGameData()) {
        return;
    }
    SHOW_DEGREES_TIME = DataManager::GameData.editor.degreesShowTime;
    InstantiateAvailableEditorObjects([this](const std::vector<EditorObject*>& entries) {
        LoadEditorObjectsDataIfExists(entries);
    });
    // Comes after the palette and the stored objects have been handled, so the memory bar starts
    // from the count that loading leaves behind.
    if (MemoryController* memory = memoryController.Get()) {
        memory->Initialize(objectsCount);
    }
}

void EditorManager::OnDestroy() {
    // Selected is static and would otherwise keep its value after this manager is gone.
    EditorObject::Selected = {};
}

void EditorManager::InstantiateAvailableEditorObjects(const PaletteAction& onComplete) {
    palette.clear();
    engine::GameObject* container = objectsContainer.Get();
    if (objectsMap == nullptr || editorObject == nullptr || container == nullptr) {
        // The callback runs on this path too, with an empty palette. LoadEditorObjectsDataIfExists
        // then finds no entry and clones nothing.
        if (onComplete) {
            onComplete(palette);
        }
        return;
    }
    for (const Quorvell::Data::EditorObjectData& data : DataManager::GameData.editor.objects) {
        const engine::GameObject* model = objectsMap->GetObject(data.type);
        if (model == nullptr) {
            continue;  // no mission object of this type: not placeable
        }
        // Two slots in a fixed order: the model's own sprite, then its altSprite. A missing one is
        // pushed as null, so the second never slides into the first place.
        std::vector<engine::SpritePtr> sprites;
        auto* renderer = model->GetComponentInChildren<engine::SpriteRenderer>(true);
        sprites.push_back(renderer != nullptr ? renderer->GetSprite() : nullptr);
        auto* levelObject = model->GetComponent<LevelObject>();
        sprites.push_back(levelObject != nullptr ? levelObject->altSprite : nullptr);
        engine::GameObject* made = editorObject->Instantiate(GetGameObject().GetScene(), container);
        auto* entry = made->GetComponent<EditorObject>();
        entry->InitializeObjectFromData(data, *model, sprites);
        made->SetName(data.type);
        palette.push_back(entry);
    }
    // The layout has to come before the callback, because the callback clones the entries and
    // CloneEditorObject carries a clone's screen position over to its new parent.
    engine::Canvas::LayoutSubtree(*container);
    if (onComplete) {
        onComplete(palette);
    }
}

void EditorManager::LoadEditorObjectsDataIfExists(const std::vector<EditorObject*>& entries) {
    auto entryOf = [&entries](const std::string& type) -> EditorObject* {
        for (EditorObject* entry : entries) {
            if (entry->objectType == type) {
                return entry;
            }
        }
        return nullptr;
    };
    if (EditorLevelData) {
        // Copies: the records are handed to the placed objects one by one.
        const std::vector<LevelObjectData> records = EditorLevelData->levelObjects;
        for (const LevelObjectData& record : records) {
            if (EditorObject* entry = entryOf(record.type)) {
                CloneEditorObject(*entry, &record);
            }
        }
    } else if (EditorObject* planet = entryOf("planet")) {
        CloneEditorObject(*planet, nullptr);
    }
    // The palette's first child leaves it (with the bundled palette: the planet, which every
    // level has exactly once).
    engine::GameObject* container = objectsContainer.Get();
    if (container != nullptr && !container->Children().empty()) {
        engine::GameObject* first = container->Children().front().get();
        // The entry leaves the palette before its object is destroyed, so no pointer to it stays
        // behind. The match goes by game object because the palette holds components.
        palette.erase(
            std::remove_if(palette.begin(), palette.end(),
                           [first](EditorObject* e) { return &e->GetGameObject() == first; }),
            palette.end());
        first->SetActive(false);
        engine::GameObject::Destroy(first);
    }
}

engine::Vec2 EditorManager::NewPlanetPosition() const {
    engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        return {0.0f, 0.0f};
    }
    // Only the y of this point is used: it is the world height of screen y 0, taken as the upper
    // edge. With that edge at 5 and a margin of 1, the planet would go to x 0, y 4.
    const engine::Vec3 top =
        camera->ScreenToWorldPoint({static_cast<float>(camera->PixelWidth()), 0.0f});
    return {0.0f, top.y - PLANET_TOP_MARGIN};
}

bool EditorManager::IdInUse(const std::string& type, const std::string& id) const {
    // Looks only among objects of the given type; an equal id under another type does not count.
    auto found = editorObjectsByType.find(type);
    if (found == editorObjectsByType.end()) {
        return false;
    }
    return std::any_of(found->second.begin(), found->second.end(),
                       [&id](const EditorObject* obj) { return obj->objectId == id; });
}

// Places a copy of a palette entry and returns it, or null if the entry yields no clone. With
// data, the copy takes over the stored record, position, rotation, state and path. Without data it
// goes to NewPlanetPosition, which is how a new level gets its planet.
EditorObject* EditorManager::CloneEditorObject(EditorObject& entry, const LevelObjectData* data) {
    EditorObject* clone = entry.CloneObject(false);
    if (clone == nullptr) {
        return nullptr;
    }
    if (data != nullptr && !data->id.empty() && data->id != clone->objectId &&
        !IdInUse(entry.objectType, data->id)) {
        // A stored object keeps its id, so that parents and switch targets still name it.
        clone->objectId = data->id;
        clone->GetGameObject().SetName(data->id);
        entry.SetCloneSettings();
    }
    if (engine::GameObject* wrapper = placedObjectsWrapper.Get()) {
        auto* rect = clone->GetGameObject().GetComponent<engine::RectTransform>();
        // Read before the change of parent and put back after it, so that the element stays at the
        // same place on the screen.
        const engine::Vec2 screen = rect != nullptr ? rect->ScreenPosition() : engine::Vec2{};
        clone->GetGameObject().SetParent(wrapper, false);
        if (rect != nullptr) {
            rect->SetScreenPosition(screen);
        }
    }
    clone->altSprite = entry.altSprite;
    if (data != nullptr) {
        clone->panelDataSaved = true;
        LevelObjectData record = *data;
        // The stored id may have been passed over above because another object uses it, so the
        // record is made to carry the id the clone really has.
        record.id = clone->objectId;
        clone->SetLevelObjectData(record);
        clone->SetPosition(FromData(data->transform.Position()));
        clone->SetRotation({0.0f, 0.0f, data->transform.Rotation()});
        clone->SetStateVariants(data->disabled);
        LoadDestinationsAndCreatePathPoints(*clone);
    } else {
        clone->SetPosition(NewPlanetPosition());
    }
    entry.FinalizeCloning();
    return clone;
}

std::string EditorManager::CreateObjectId(const std::string& type, bool isTwin) {
    auto freed = RemovedIds.find(type);
    // Ids given back by RemoveObject are handed out first. Otherwise the number of listed objects
    // of the type is the first try: with switch_0 and switch_2 stored, the count of 2 gives
    // switch_2, which is in use, so the loop moves on to switch_3.
    if (freed != RemovedIds.end() && !freed->second.empty()) {
        std::string id = freed->second.top();
        freed->second.pop();
        return id;
    }
    // A twin takes one off the count to land on its partner's number: with one object listed, 1 -
    // 1 gives 0. That id is meant to be in use already, which is why the loop below leaves twins
    // out.
    int n = static_cast<int>((*this)[type].size()) - (isTwin ? 1 : 0);
    std::string id = type + "_" + std::to_string(n);
    // Stored levels may leave gaps (switch_0, switch_2): never hand out an id in use.
    while (!isTwin && IdInUse(type, id)) {
        id = type + "_" + std::to_string(++n);
    }
    return id;
}

bool EditorManager::CanInstantiate() const {
    const MemoryController* memory = memoryController.Get();
    // The comparison is strict: with a maximum of 10, a count of 9 still allows one more object
    // and a count of 10 does not. Without a memory controller nothing can be placed.
    return memory != nullptr && objectsCount < memory->Max();
}

// Registers a placed object. memoryValue goes both to objectsCount, which CanInstantiate tests,
// and to the value of the memory bar. RemoveObject has to be given the same number for the object,
// or the two totals no longer match what is placed.
void EditorManager::AddObject(EditorObject& obj, int memoryValue) {
    (*this)[obj.objectType].push_back(&obj);
    editorObjects.push_back(&obj);
    if (engine::GameObject* wrapper = placedObjectsWrapper.Get();
        wrapper != nullptr && obj.GetGameObject().Parent() != wrapper) {
        auto* rect = obj.GetGameObject().GetComponent<engine::RectTransform>();
        const engine::Vec2 screen = rect != nullptr ? rect->ScreenPosition() : engine::Vec2{};
        obj.GetGameObject().SetParent(wrapper, false);
        if (rect != nullptr) {
            rect->SetScreenPosition(screen);
        }
    }
    objectsCount += memoryValue;
    AddObjectToDropdowns(obj);
    SaveObjectEssentialData(obj);
    if (MemoryController* memory = memoryController.Get()) {
        memory->SetValue(memory->Value() + memoryValue);
    }
}

void EditorManager::RemoveObject(EditorObject& obj, int memoryValue) {
    std::vector<EditorObject*>& ofType = (*this)[obj.objectType];
    // The object is unlisted first, so the later ClearReferencesTo call does not visit it.
    ofType.erase(std::remove(ofType.begin(), ofType.end(), &obj), ofType.end());
    editorObjects.erase(std::remove(editorObjects.begin(), editorObjects.end(), &obj),
                        editorObjects.end());
    objectsCount -= memoryValue;
    if (MemoryController* memory = memoryController.Get()) {
        memory->SetValue(memory->Value() - memoryValue);
    }
    if (!obj.isTwin) {
        // The pair shares one option and one id: the gate gives both back.
        RemoveObjectFromDropdowns(obj);
        RemovedIds[obj.objectType].push(obj.objectId);
        ClearReferencesTo(obj.objectId);
    }
    EditorObject* selected = EditorObject::Selected.Get();
    // A selected partner counts as well, since the panels would otherwise stay open on a pair that
    // has lost one half.
    if (selected == &obj || (selected != nullptr && selected == obj.twin.Get())) {
        EditorObject::ClearSelection();
        ClosePanels();
    }
    if (UIPathManager* paths = pathManager.Get();
        paths != nullptr && paths->activeObj.Get() == &obj) {
        // The path manager lets go of the object before the path points and the object itself are
        // destroyed below.
        paths->activeObj = {};
        paths->pathPointsWrapper = {};
    }
    if (engine::GameObject* wrapper = obj.PathPointsWrapper()) {
        engine::GameObject::Destroy(wrapper);
    }
    engine::GameObject::Destroy(&obj.GetGameObject());
}

// Keeps the remaining records from naming a removed object. This matters because CreateObjectId
// hands freed ids out again: a record still holding childOf "switch_1" would become the child of
// whichever new switch received that id.
void EditorManager::ClearReferencesTo(const std::string& id) {
    for (EditorObject* other : editorObjects) {
        LevelObjectData* record = other->LevelObjectData();
        if (record == nullptr) {
            continue;
        }
        if (record->childOf == id) {
            record->childOf.clear();
            record->keepEnabled = false;
        }
        if (record->switchData && record->switchData->id == id) {
            record->switchData->id.clear();
        }
    }
}

void EditorManager::ClosePanels() {
    if (objectControlPanel != nullptr && objectControlPanel->IsOpen()) {
        objectControlPanel->Hide();
    }
    if (UIPathManager* paths = pathManager.Get()) {
        paths->Close();
    }
}

void EditorManager::AddObjectToDropdowns(const EditorObject& obj) {
    // Both halves of a pair have the same id, so adding the twin would put the same label in the
    // lists a second time.
    if (obj.isTwin) {
        return;
    }
    if (obj.parentable && dropdownParents) {
        ExtensionMethods::AddByLabel(*dropdownParents, obj.objectId);
    }
    if (obj.switchable && dropdownSwitches) {
        ExtensionMethods::AddByLabel(*dropdownSwitches, obj.objectId);
    }
}

void EditorManager::RemoveObjectFromDropdowns(const EditorObject& obj) {
    if (dropdownParents) {
        ExtensionMethods::RemoveByLabel(*dropdownParents, obj.objectId);
    }
    if (dropdownSwitches) {
        ExtensionMethods::RemoveByLabel(*dropdownSwitches, obj.objectId);
    }
}

// Brings the record in line with the placed object, creating it on first use; a new switch starts
// with disabled set. Position and rotation come from the object, the translation fields are
// derived from them and from the record, and the path and gate data follow. Other settings in an
// existing record are left as they are.
void EditorManager::SaveObjectEssentialData(EditorObject& obj) {
    if (obj.LevelObjectData() == nullptr) {
        LevelObjectData record(obj.objectType, obj.objectId);
        if (obj.objectType == "switch") {
            record.disabled = true;
        }
        obj.SetLevelObjectData(std::move(record));
    }
    LevelObjectData& record = *obj.LevelObjectData();
    record.transform.SetPosition(ToData(obj.Position()));
    record.transform.SetRotation(obj.Rotation().z);
    Quorvell::Data::TranslationData& translation = record.translation;
    // Read after SetRotation, so the direction follows the angle just written. An empty list
    // counts as 0.
    translation.directionZ = record.transform.rotZ.empty() ? 0.0f : record.transform.rotZ[0];
    const bool moves = translation.Force() > 0.0f;
    // Without force the result is false, whatever the delay or the number of spawns. With force 2,
    // either an initial delay of 0.5 or a spawn count of 3 is enough to make it true.
    translation.fromOutside =
        (moves && !record.initialDelay.empty() && record.initialDelay[0] > 0.0f) ||
        (moves && record.spawns > 1);
    // The path goes first, because SaveGateData copies this record's translation, destinations
    // included, into the gate.
    if (obj.PathPointsWrapper() != nullptr) {
        SaveDestinations(obj);
    }
    if (obj.twin && !obj.isTwin) {
        SaveGateData(obj);
    }
}

void EditorManager::SaveDestinations(EditorObject& obj) {
    LevelObjectData* record = obj.LevelObjectData();
    if (record == nullptr) {
        return;
    }
    // Only a path that is turned on and leads somewhere is a path: an object whose path is
    // off, or holds just its origin, moves freely and must not be pinned to its points.
    const std::vector<PathPoint*> points = obj.GetPathPoints();
    if (!record->translation.loop || points.size() < 2) {
        record->translation.destinations.clear();
        return;
    }
    std::vector<Quorvell::Data::TransformData> destinations;
    // The origin is stored too, at index 0. LoadDestinationsAndCreatePathPoints counts on that
    // when it starts adding points at index 1.
    for (PathPoint* point : points) {
        Quorvell::Data::TransformData at;
        at.SetPosition(ToData(point->Position()));
        destinations.push_back(std::move(at));
    }
    record->translation.destinations = std::move(destinations);
}

void EditorManager::SaveGateData(EditorObject& obj) {
    EditorObject* partner = obj.twin.Get();
    LevelObjectData* record = obj.LevelObjectData();
    if (partner == nullptr || record == nullptr) {
        return;
    }
    if (partner->LevelObjectData() == nullptr) {
        partner->SetLevelObjectData(LevelObjectData(partner->objectType, partner->objectId));
    }
    LevelObjectData& twinRecord = *partner->LevelObjectData();
    twinRecord.transform.SetPosition(ToData(partner->Position()));
    twinRecord.transform.SetRotation(partner->Rotation().z);
    // Has to run before the gate is assembled, since the generators below take the twin's
    // translation as it stands at that moment.
    SaveDestinations(*partner);
    Quorvell::Data::GateData gate;
    // The order is part of the format: index 0 is the object itself and index 1 its twin, which is
    // the one LoadGateTwinDataIfExists reads back.
    gate.generators.emplace_back(record->transform, record->translation);
    gate.generators.emplace_back(twinRecord.transform, twinRecord.translation);
    record->gateData = std::move(gate);
}

void EditorManager::OpenControlPanel(EditorObject& obj) {
    // Saved first, so the panel opens on a record that exists and holds the object's current
    // position and rotation.
    SaveObjectEssentialData(obj);
    if (objectControlPanel != nullptr) {
        objectControlPanel->Initialize(obj);
    }
}

void EditorManager::SaveSelectedObjectData() {
    if (EditorObject* selected = EditorObject::Selected.Get()) {
        SaveObjectDataFromPanel(*selected);
    }
}

void EditorManager::SaveObjectDataFromPanel(EditorObject& obj) {
    if (objectControlPanel == nullptr || obj.LevelObjectData() == nullptr) {
        return;
    }
    // The panel decides when to call back, so the callback holds a handle. If the object has been
    // destroyed by then, nothing is stored and the panel is not hidden from here.
    engine::Handle<EditorObject> target = &obj;
    objectControlPanel->ParsePanelDataToLevelObject(*obj.LevelObjectData(),
                                                    [this, target](const LevelObjectData& record) {
                                                        EditorObject* saved = target.Get();
                                                        if (saved == nullptr) {
                                                            return;
                                                        }
                                                        saved->panelDataSaved = true;
                                                        saved->SetLevelObjectData(record);
                                                        saved->SetStateVariants(record.disabled);
                                                        objectControlPanel->Hide();
                                                    });
}

void EditorManager::LoadDestinationsAndCreatePathPoints(EditorObject& obj) {
    const LevelObjectData* record = obj.LevelObjectData();
    UIPathManager* paths = pathManager.Get();
    if (record == nullptr || paths == nullptr || record->translation.destinations.empty()) {
        return;
    }
    // A copy, because the path calls below work on the same object whose record this list belongs
    // to.
    const std::vector<Quorvell::Data::TransformData> destinations =
        record->translation.destinations;
    // A stored path of two or more points is on, as the control panel shows it.
    obj.LevelObjectData()->translation.loop = destinations.size() > 1;
    // AddPathPointAtPosition is not told which object it works for, so InitializePathPoints has to
    // come first. Index 0 is the origin and is not added again: three stored points lead to two
    // calls.
    paths->InitializePathPoints(obj);
    for (size_t i = 1; i < destinations.size(); ++i) {
        paths->AddPathPointAtPosition(FromData(destinations[i].Position()), false);
    }
    if (engine::GameObject* wrapper = obj.PathPointsWrapper()) {
        wrapper->SetActive(false);
    }
    if (paths->panelMaxPositions) {
        paths->panelMaxPositions->SetActive(false);  // loading is not the player's doing
    }
}

// Restores the second half of a pair from the gate data of the first. It does nothing if there is
// no partner, no record or no gate data, or if fewer than two generators are stored.
void EditorManager::LoadGateTwinDataIfExists(EditorObject& obj) {
    EditorObject* partner = obj.twin.Get();
    const LevelObjectData* record = obj.LevelObjectData();
    if (partner == nullptr || record == nullptr || !record->gateData ||
        record->gateData->generators.size() < 2) {
        return;
    }
    const Quorvell::Data::GeneratorData g = record->gateData->generators[1];
    partner->SetPosition(FromData(g.transform.Position()));
    partner->SetRotation({0.0f, 0.0f, g.transform.Rotation()});
    LevelObjectData twinRecord(partner->objectType, partner->objectId);
    twinRecord.transform = g.transform;
    twinRecord.translation = g.translation;
    // The partner needs its record before the next call, which reads the path from it and returns
    // at once when there is none.
    partner->SetLevelObjectData(std::move(twinRecord));
    LoadDestinationsAndCreatePathPoints(*partner);
    partner->panelDataSaved = true;
}

LevelData EditorManager::BuildLevelData() {
    LevelData level;
    level.author = AuthManager::CurrentUserId;
    level.authorName = AuthManager::CurrentUser.name;
    if (const MemoryController* memory = memoryController.Get()) {
        // Max() includes the added units, so they are taken off here: a maximum of 12 with 2 added
        // is stored as a total of 10 and an added amount of 2.
        level.memoryTotal = memory->Max() - memory->AdditionalMemory();
        level.memoryUsed = memory->Value();
        level.memoryAdded = memory->AdditionalMemory();
    }
    std::vector<EditorObject*> placed;
    if (engine::GameObject* wrapper = placedObjectsWrapper.Get()) {
        for (const auto& child : wrapper->Children()) {
            auto* obj = child->GetComponent<EditorObject>();
            // An object marked for destruction can still be among the children and must not be
            // saved. A twin gets no entry of its own, because its data travels in its partner's
            // gateData.
            if (obj != nullptr && !child->IsDestroying() && !obj->isTwin) {
                placed.push_back(obj);
            }
        }
    }
    std::stable_sort(placed.begin(), placed.end(), EditorObjectNameComparer{});
    for (EditorObject* obj : placed) {
        // This also creates a missing record, which the dereference on the next line depends on.
        SaveObjectEssentialData(*obj);
        level.levelObjects.push_back(*obj->LevelObjectData());
    }
    SetDataToPreserve(level);
    return level;
}

void EditorManager::SaveLevelData() {
    // Building comes first because SetDataToPreserve takes the id, title and creation date from
    // the old EditorLevelData, which is replaced two lines further down.
    LevelData level = BuildLevelData();
    GameManager::LevelData = level;
    EditorLevelData = std::move(level);
    SceneChange::LoadScene(Const::Scene::Mission);
}

void EditorManager::SetDataToPreserve(LevelData& levelData) {
    // With no level loaded there is nothing to carry over, and the fields keep the values
    // LevelData starts with.
    if (!EditorLevelData) {
        return;
    }
    levelData.id = EditorLevelData->id;
    levelData.title = EditorLevelData->title;
    levelData.createdOn = EditorLevelData->createdOn;
}

void EditorManager::ResetEditor() {
    std::optional<LevelData> level = std::move(EditorLevelData);
    // Moving from an optional leaves it holding a value, so this reset is what makes a later Start
    // see no stored level.
    EditorLevelData.reset();
    // No level, or an id of 0 or less, means nothing has to be withdrawn: the editor scene is
    // loaded again and starts with just a planet.
    if (!level || level->id <= 0) {
        SceneChange::LoadScene(Const::Scene::Editor);
        return;
    }
    if (!LevelRef) {
        SceneChange::LoadScene(Const::Scene::Main);
        return;
    }
    engine::Handle<EditorManager> self = this;
    // The main scene is loaded only after the delete has succeeded. On failure the level moved out
    // above is put back, provided this manager still exists.
    UnpublishLevel(*level, [self, level](bool deleted) {
        if (deleted) {
            SceneChange::LoadScene(Const::Scene::Main);
        } else if (self) {
            // Nothing was withdrawn: the player keeps editing the level.
            EditorLevelData = level;
        }
    });
}

void EditorManager::UnpublishLevel(const LevelData& levelData, std::function<void(bool)> onDone) {
    if (!LevelRef) {
        return;
    }
    engine::Handle<EditorManager> self = this;
    // The answer may come after the editor has closed. Only the failure panel and the event go
    // through the handle; the log entry, the user's totals and onDone do not need the manager and
    // are handled either way.
    LevelRef->Delete([self, levelData, onDone](const services::ServiceResult& result) {
        if (!result.IsSucceeded()) {
            const std::string message = "Level " + std::to_string(levelData.id) +
                                        " could not be withdrawn: " + result.Error().Message();
            engine::Debug::LogError(message);
            if (EditorManager* manager = self.Get()) {
                if (manager->panelUnpublishFailed) {
                    manager->panelUnpublishFailed->SetActive(true);
                }
                manager->OnUnpublishFailed.Invoke(message);
            }
            if (onDone) {
                onDone(false);
            }
            return;
        }
        LevelRef.reset();
        Utils::AddDeletedLevelId(levelData);
        const auto* reward = Quorvell::Data::ConfigLookup::FindReward(
            DataManager::GameData.editor.rewards, "publish");
        Quorvell::Data::UserData& user = AuthManager::CurrentUser;
        // The mission count drops in any case. Medals and money are taken off only if the
        // configuration has a "publish" reward, by the amounts it lists now.
        user.missionsCreated -= 1;
        if (reward != nullptr) {
            user.medalsTotal -= reward->medals;
            user.moneyTotal -= reward->money;
        }
        Utils::SaveUserData(AuthManager::CurrentUserId);
        if (onDone) {
            onDone(true);
        }
    });
}

// Turns a level title into a file name: letters, digits, spaces, hyphens and underscores stay, and
// other bytes become underscores. The title "../x" first gives "___x" and, after the leading
// underscores are removed, "x". A title with nothing left, such as "///", gives "level".
std::string EditorManager::SafeFileName(const std::string& title) {
    std::string name;
    // std::isalnum is undefined for negative values other than EOF, so the bytes are read as
    // unsigned char.
    for (unsigned char c : title) {
        if (name.size() >= FILE_NAME_MAX) {
            break;
        }
        const bool kept = std::isalnum(c) != 0 || c == ' ' || c == '-' || c == '_';
        name += kept ? static_cast<char>(c) : '_';
    }
    // No hidden files and no names made only of separators.
    while (!name.empty() && (name.front() == '_' || name.front() == ' ')) {
        name.erase(name.begin());
    }
    while (!name.empty() && name.back() == ' ') {
        name.pop_back();
    }
    return name.empty() ? "level" : name;
}

std::filesystem::path EditorManager::SaveLevelDataFile(const LevelData& levelData) const {
    std::filesystem::path folder = exportFolder;
    if (folder.empty()) {
        // With no exportFolder set, the file goes to Desktop under HOME, or under the current
        // directory if HOME is not set. The folder is not created here.
        const char* home = std::getenv("HOME");
        folder = std::filesystem::path(home != nullptr ? home : ".") / "Desktop";
    }
    const std::filesystem::path file = folder / (SafeFileName(levelData.title) + ".json");
    std::ofstream out(file, std::ios::trunc);
    out << levelData.ToJson().dump(2) << "\n";
    // A failed open leaves the stream in a failed state and the write is then skipped, so this one
    // test covers a missing folder too.
    if (!out) {
        throw std::runtime_error("the level could not be written to " + file.string() +
                                 "; check that the folder exists and can be written");
    }
    return file;
}

EditorObject* EditorManager::FindObject(const std::string& id) const {
    for (EditorObject* obj : editorObjects) {
        // A twin has the same id as its partner, so it is passed over and the result is the half
        // that holds the gate data. Null means no listed object has the id.
        if (obj->objectId == id && !obj->isTwin) {
            return obj;
        }
    }
    return nullptr;
}
