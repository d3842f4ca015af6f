/*
 * Turns a drag on a palette entry into a placed object, then runs that object's selection,
 * rotation, laser and removal. Palette entries and placed copies share one class, told apart by
 * `isClone`. A drag makes a copy that follows the pointer unregistered; the drop logs its world
 * position and passes it to FinalizeCloning, which registers it with the manager and completes a
 * gate or sentinel. These steps communicate through the entry's `editorObj`, so
 * InitializeCloneObject must come before SetCloneSettings, FinalizeCloning and SpawnLaser. The
 * static `Selected` is shared by all objects, so selecting one deselects the previous one.
 */
#include "game/editor/editor_object.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/data_manager.h"
#include "game/data/config_lookup.h"
#include "game/editor/editor_manager.h"
#include "game/editor/line_renderer_shader_helper.h"
#include "game/editor/path_point.h"
#include "game/objects/level_object.h"
#include "game/presentation/translatable.h"

engine::Handle<EditorObject> EditorObject::Selected;

namespace {

// Brings an angle into [0, 360): -15 has remainder -15 and becomes 345, while 735 becomes 15.
float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // Rounding leaves 359.9999 for a full turn; that is 0.
    if (wrapped > 359.999f) {
        wrapped = 0.0f;
    }
    return wrapped;
}

// A null component gives a null rect, so callers can pass the result of a handle's Get() and test
// once.
engine::RectTransform* RectOf(const engine::Component* component) {
    return component != nullptr ? component->GetGameObject().GetComponent<engine::RectTransform>()
                                : nullptr;
}

}  // namespace

// Runs once, from whichever comes first: Awake, or DisableButtons while a palette entry is being
// initialized. The flag keeps the second call from replacing the material that outline and hue
// changes already went into.
void EditorObject::FindParts() {
    if (partsFound) {
        return;
    }
    partsFound = true;
    buttons.clear();
    if (engine::GameObject* wrapper = buttonsWrapper.Get()) {
        buttons = wrapper->GetComponentsInChildren<engine::Button>(true);
    }
    if (engine::Image* icon = image.Get()) {
        // The icon gets a copy of its material, because outline and hue are material values and
        // would otherwise show on every icon sharing it.
        auto own = std::make_shared<engine::Material>(
            icon->GetMaterial() ? *icon->GetMaterial() : engine::Material("Editor Icon"));
        material = own;
        icon->SetMaterial(own);
    }
}

void EditorObject::Awake() {
    DraggableUIObject::Awake();
    editorManager = GetGameObject().GetScene().FindObjectOfType<EditorManager>(true);
    FindParts();
    DisableButtons();
}

// The settings are looked up by `objectType`, so the type must be set before Start runs. A type
// without settings keeps the colour it was given or copied.
void EditorObject::Start() {
    const auto* settings = Quorvell::Data::ConfigLookup::FindObjectsSettings(
        DataManager::GameData.mission.objectsSettings, objectType);
    if (settings != nullptr) {
        InitializeSettings(*settings);
    }
}

// Gate and twin hold the same laser object, so whichever half is destroyed first takes the line
// with it. Emptying `Selected` here keeps the shared selection from outliving its object.
void EditorObject::OnDestroy() {
    if (objectType == "gate") {
        if (engine::GameObject* line = laser.Get()) {
            engine::GameObject::Destroy(line);
        }
    }
    if (Selected.Get() == this) {
        Selected = {};
    }
}

// A colour that does not parse leaves `NormalColor` as it was, and a hue shift of zero or less is
// not applied.
void EditorObject::InitializeSettings(const Quorvell::Data::ObjectsSettingsData& settings) {
    if (auto parsed = engine::Color::TryParseHtml(settings.normalColor)) {
        NormalColor = *parsed;
    }
    if (settings.normalHueShift > 0.0f) {
        SetHueShift(settings.normalHueShift);
    }
    if (objectType == "sentinel" && coneView) {
        coneView->SetColor(NormalColor);
    }
}

void EditorObject::InitializeObjectFromData(const Quorvell::Data::EditorObjectData& objectData,
                                            const engine::GameObject& obj,
                                            const std::vector<engine::SpritePtr>& sprites) {
    objectType = objectData.type;
    parentable = objectData.parentable;
    switchable = objectData.switchable;
    maxInScene = objectData.max;
    disabledButtons = objectData.disabledButtons;
    DisableButtons();
    if (engine::Image* icon = image.Get()) {
        // The first picture is the icon and the second, if there is one, the alternative state
        // picture. With no pictures the icon's sprite is cleared.
        icon->SetSprite(sprites.empty() ? nullptr : sprites[0]);
        const engine::Vec3 scale = obj.GetTransform().LocalScale();
        icon->GetGameObject().GetTransform().SetLocalScale(scale);
        // The two values are both widths: the first sizes this palette icon, the second is kept
        // for placed copies. With fewer than two values neither is applied.
        if (objectData.scale.size() >= 2) {
            cloneWidth = objectData.scale[1];
            if (engine::RectTransform* rect = RectOf(icon)) {
                rect->SetSizeWithCurrentAnchors(0, objectData.scale[0]);
            }
        }
    }
    altSprite = sprites.size() >= 2 ? sprites[1] : nullptr;
    if (engine::Text* label = textName.Get()) {
        label->SetText(objectType);
        // The palette names the type in the player's language.
        auto* translatable = label->GetGameObject().AddComponent<Translatable>();
        translatable->fallback = objectType;
        translatable->SetLabel("editor_object_" + objectType);
    }
}

EditorObject* EditorObject::CloneObject(bool twinCopy) {
    EditorObject* copy = InitializeCloneObject(twinCopy);
    SetCloneSettings();
    return copy;
}

// Copies the type's traits but not `maxInScene`, so limit checks on a copy have to go through its
// `generator`. Returns null without a manager or an editor-object template. The copy is not
// registered here; that is left to FinalizeCloning.
EditorObject* EditorObject::InitializeCloneObject(bool twinCopy) {
    if (editorManager == nullptr || editorManager->editorObject == nullptr) {
        return nullptr;
    }
    engine::RectTransform* ownRect = RectOf(this);
    engine::GameObject* parent = canvas ? &canvas->GetGameObject() : GetGameObject().Parent();
    // Built inactive, so that the copy wakes with the palette entry's settings.
    engine::GameObject* made =
        editorManager->editorObject->Instantiate(GetGameObject().GetScene(), parent, false);
    auto* copy = made->GetComponent<EditorObject>();
    copy->objectType = objectType;
    copy->parentable = parentable;
    copy->switchable = switchable;
    copy->disabledButtons = disabledButtons;
    copy->altSprite = altSprite;
    copy->NormalColor = NormalColor;
    copy->disabledColor = disabledColor;
    copy->generator = this;
    copy->isClone = true;
    copy->isTwin = twinCopy;
    if (engine::Image* icon = image.Get(); icon != nullptr && copy->image) {
        copy->image->SetSprite(icon->GetSprite());
        copy->image->GetGameObject().GetTransform().SetLocalScale(
            icon->GetGameObject().GetTransform().LocalScale());
        if (engine::RectTransform* from = RectOf(icon)) {
            if (engine::RectTransform* to = RectOf(copy->image.Get())) {
                to->SetSizeDelta(from->SizeDelta());
            }
        }
    }
    // `editorObj` still points at the gate here because it is reassigned only at the end of this
    // method. Moving that assignment up would make the twin take its id from itself.
    if (twinCopy && editorObj) {
        // A twin shares its gate's id (the gate is the latest copy until now).
        copy->objectId = editorObj->objectId;
    } else {
        copy->objectId = editorManager->CreateObjectId(objectType, twinCopy);
    }
    made->SetName(copy->objectId);
    // Scales the height along with the width to keep the proportions: a 100 by 50 icon with a
    // `cloneWidth` of 60 becomes 60 by 30. A zero width skips the division and keeps the height.
    if (cloneWidth > 0.0f) {
        if (engine::RectTransform* to = RectOf(copy->image.Get())) {
            const engine::Vec2 size = to->SizeDelta();
            const float height = size.x > 0.0f ? size.y * cloneWidth / size.x : size.y;
            to->SetSizeDelta({cloneWidth, height});
        }
    }
    made->SetActive(true);
    // The copy starts exactly over its palette entry, and its world position is computed only
    // after that move.
    if (ownRect != nullptr) {
        if (engine::RectTransform* copyRect = RectOf(copy)) {
            copyRect->SetScreenPosition(ownRect->ScreenPosition());
        }
    }
    copy->worldPosition = copy->ScreenToWorld();
    editorObj = copy;
    return copy;
}

// Works on `editorObj`, not on this entry, so it has to run right after each
// InitializeCloneObject, and runs a second time for a gate's twin.
void EditorObject::SetCloneSettings() {
    EditorObject* copy = editorObj.Get();
    if (copy == nullptr) {
        return;
    }
    if (engine::Text* label = copy->textName.Get()) {
        if (engine::RectTransform* rect = RectOf(label)) {
            rect->SetAnchoredPosition({textNamePosition.x, textNamePosition.y});
        }
        label->SetText(copy->objectId);
        label->SetBold(textNameBold);
        // A gate pair shares one id and shows it once.
        label->GetGameObject().SetActive(!copy->isTwin);
    }
    if (engine::Image* arrow = copy->imageArrow.Get()) {
        arrow->GetGameObject().SetActive(!DisablesButton(BUTTON_ROTATE));
    }
}

// The copy is registered before CheckMax, which counts registered objects, so the entry is tinted
// as soon as the limit is reached. A planet takes no memory units. The type-specific step comes
// last because for a gate it makes `editorObj` point to the twin.
void EditorObject::FinalizeCloning() {
    EditorObject* copy = editorObj.Get();
    if (copy == nullptr || editorManager == nullptr) {
        return;
    }
    editorManager->AddObject(*copy, objectType == "planet" ? 0 : 1);
    CheckMax();
    CheckObjectTypeOnCloning(*copy);
}

bool EditorObject::DisablesButton(int index) const {
    return std::find(disabledButtons.begin(), disabledButtons.end(), index) !=
           disabledButtons.end();
}

void EditorObject::DisableButtons() {
    FindParts();
    for (int index : disabledButtons) {
        // Indices outside the button list are skipped, so a configuration may name a button the
        // template does not have.
        if (index >= 0 && index < static_cast<int>(buttons.size())) {
            buttons[static_cast<size_t>(index)]->GetGameObject().SetActive(false);
        }
    }
}

bool EditorObject::DragIsValid() const {
    return editorManager != nullptr && editorManager->CanInstantiate() && NotExceedMax();
}

// Compares the registered objects of the type with the limit. Both halves of a gate are in that
// list, so a gate limit of 4 allows two pairs: with 2 registered another fits, with 4 it does not.
bool EditorObject::NotExceedMax() const {
    if (maxInScene == 0 || editorManager == nullptr) {
        return true;
    }
    auto found = editorManager->editorObjectsByType.find(objectType);
    if (found == editorManager->editorObjectsByType.end()) {
        return true;
    }
    if (maxInScene < 0) {
        return false;
    }
    return static_cast<int>(found->second.size()) < maxInScene;
}

engine::Image* EditorObject::TintTarget() {
    if (EditorObject* entry = generator.Get()) {
        return entry->image.Get();
    }
    return image.Get();
}

// Can be called on an entry or on a copy. A copy asks its palette entry, since its own
// `maxInScene` of 0 would read as unlimited, and the tint goes to the entry's icon too.
void EditorObject::CheckMax() {
    EditorObject* entry = generator.Get() != nullptr ? generator.Get() : this;
    const bool below = entry->NotExceedMax();
    if (engine::Image* icon = TintTarget()) {
        icon->SetColor(below ? engine::Color::White() : disabledColor);
    }
}

void EditorObject::CheckObjectTypeOnCloning(EditorObject& obj) {
    if (objectType == "gate") {
        // This call moves `editorObj` to the twin; from here on the gate is reachable only through
        // `obj`.
        EditorObject* twinCopy = InitializeCloneObject(true);
        if (twinCopy == nullptr) {
            return;
        }
        SetCloneSettings();
        if (engine::Image* icon = twinCopy->image.Get()) {
            engine::Transform& t = icon->GetGameObject().GetTransform();
            const engine::Vec3 scale = t.LocalScale();
            // Flipping y and then turning by 180 degrees mirrors the picture left to right, so the
            // twin faces its gate. The half turn is part of the rotation that Rotation() reports
            // for the twin.
            t.SetLocalScale({scale.x, -scale.y, 1.0f});
            t.SetLocalRotationZ(t.LocalRotationZ() + 180.0f);
        }
        if (engine::RectTransform* from = RectOf(&obj)) {
            if (engine::RectTransform* to = RectOf(twinCopy)) {
                const engine::Vec2 at = from->ScreenPosition();
                const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
                // The offset is multiplied by the canvas scale: at a scale of 2 the twin lands 100
                // screen pixels to the right of its gate.
                to->SetScreenPosition({at.x + TWIN_OFFSET * scale, at.y});
            }
        }
        // Both links must be set before the next two calls: SpawnLaser finds the gate through the
        // twin's link, and the stored twin data has to be loaded before the laser reads the
        // positions.
        twinCopy->twin = &obj;
        obj.twin = twinCopy;
        editorManager->LoadGateTwinDataIfExists(obj);
        SpawnLaser();
        // The twin is registered with zero units, so a pair costs the single unit its gate was
        // charged.
        editorManager->AddObject(*twinCopy, 0);
    } else if (objectType == "sentinel") {
        if (engine::Image* cone = obj.coneView.Get()) {
            cone->GetGameObject().SetActive(true);
        }
    }
}

// Expects `editorObj` to be the twin, already linked to its gate. Both halves keep a handle to the
// one line, so either can aim it again or destroy it.
void EditorObject::SpawnLaser() {
    EditorObject* twinCopy = editorObj.Get();
    if (twinCopy == nullptr || editorManager == nullptr ||
        editorManager->laserTemplate == nullptr) {
        return;
    }
    EditorObject* gate = twinCopy->twin.Get();
    if (gate == nullptr) {
        return;
    }
    engine::GameObject* line =
        editorManager->laserTemplate->Instantiate(GetGameObject().GetScene());
    twinCopy->laser = line;
    gate->laser = line;
    // Positions read from a stored level stay as stored; the others come from the screen.
    if (!twinCopy->panelDataSaved) {
        twinCopy->LogWorldPosition();
    }
    if (!gate->panelDataSaved) {
        gate->LogWorldPosition();
    }
    // Called on the gate, so the line takes its colour from the gate rather than from the twin.
    gate->AimLaserBeam(line, twinCopy->worldPosition, gate->worldPosition);
}

void EditorObject::AimLaserBeam(engine::GameObject* laserObject, engine::Vec2 posA,
                                engine::Vec2 posB) {
    if (laserObject == nullptr) {
        return;
    }
    auto* line = laserObject->GetComponent<engine::LineRenderer>();
    if (line == nullptr) {
        return;
    }
    line->SetPositions({{posA.x, posA.y, 0.0f}, {posB.x, posB.y, 0.0f}});
    laserBeamLine = line;
    if (auto* helper = laserObject->GetComponent<LineRendererShaderHelper>()) {
        helper->editorObject = this;
        helper->SetColor();
    }
}

// Hides the indicator when the wait ends. RestartDegrees stops a routine already waiting, so an
// earlier timer cannot hide the indicator too soon.
engine::Routine EditorObject::StartShowingDegrees() {
    if (!degreesShown) {
        ShowDegrees(true);
    }
    const float wait = editorManager != nullptr ? editorManager->SHOW_DEGREES_TIME : 0.0f;
    co_await engine::Seconds{wait};
    ShowDegrees(false);
}

void EditorObject::ShowDegreesText() {
    if (engine::Text* text = textDegrees.Get()) {
        // The modulo is needed after rounding: 359.6 rounds to 360, which would otherwise be shown
        // instead of 0.
        const int degrees = static_cast<int>(std::lround(Rotation().z)) % 360;
        text->SetText(std::to_string(degrees) + "\u00B0");
    }
}

// `degreesShown` records the request even for a type whose indicator stays hidden, so the timer
// and Deselect behave the same for all types.
void EditorObject::ShowDegrees(bool value) {
    // A type without rotation never shows its degrees.
    const bool shown = value && !DisablesButton(BUTTON_ROTATE);
    degreesShown = value;
    ShowDegreesText();
    if (engine::Image* indicator = imageDegrees.Get()) {
        indicator->GetGameObject().SetActive(shown);
    }
}

void EditorObject::RestartDegrees() {
    StopAllRoutines();
    if (GetGameObject().ActiveInHierarchy()) {
        StartRoutine(StartShowingDegrees());
    }
}

void EditorObject::Select(EditorObject& obj) {
    if (Selected.Get() == &obj) {
        obj.RestartDegrees();
        return;
    }
    if (EditorObject* previous = Selected.Get()) {
        previous->Deselect();
    }
    Selected = &obj;
    obj.Select();
}

void EditorObject::Select() {
    RestartDegrees();
    SetOutline(1.0f);
    if (engine::GameObject* wrapper = buttonsWrapper.Get()) {
        wrapper->SetActive(true);
    }
    GetGameObject().SetAsLastSibling();
}

// Changes only the look; `Selected` is left for the callers to update.
void EditorObject::Deselect() {
    SetOutline(0.0f);
    if (engine::GameObject* wrapper = buttonsWrapper.Get()) {
        wrapper->SetActive(false);
    }
    if (degreesShown) {
        ShowDegrees(false);
    }
}

void EditorObject::ClearSelection() {
    if (EditorObject* previous = Selected.Get()) {
        previous->Deselect();
    }
    Selected = {};
}

void EditorObject::SetOutline(float value) {
    if (material) {
        material->SetFloat(engine::Material::OUTLINE_ALPHA, value);
    }
    if (engine::Image* ring = outline.Get()) {
        ring->GetGameObject().SetActive(value > 0.0f);
    }
}

void EditorObject::SetHueShift(float value) {
    if (material) {
        material->SetFloat(engine::Material::HSV_SHIFT, value);
    }
}

void EditorObject::LogWorldPosition() {
    worldPosition = ScreenToWorld();
}

engine::Vec3 EditorObject::Rotation() const {
    if (const engine::Image* icon = image.Get()) {
        const engine::Vec3 angles = icon->GetGameObject().GetTransform().LocalEulerAngles();
        return {Wrap360(angles.x), Wrap360(angles.y), Wrap360(angles.z)};
    }
    return {};
}

void EditorObject::SetRotation(engine::Vec3 degrees) {
    if (engine::Image* icon = image.Get()) {
        icon->GetGameObject().GetTransform().SetLocalEulerAngles(degrees);
    }
}

void EditorObject::Rotate() {
    if (engine::Image* icon = image.Get()) {
        engine::Transform& t = icon->GetGameObject().GetTransform();
        // The step is added to the icon's current angle without wrapping; from 0 one press gives
        // -15, which Rotation() reports as 345.
        t.SetLocalRotationZ(t.LocalRotationZ() + rotationAngles.z);
    }
    RestartDegrees();
}

void EditorObject::Edit() {
    if (editorManager != nullptr) {
        editorManager->OpenControlPanel(*this);
    }
}

// Works from either half of a gate: the pressed one gives back the pair's one unit and the partner
// none. The partner is read before anything is removed. CheckMax follows each removal because the
// count has just dropped, and it is still usable since objects are destroyed only at frame end.
void EditorObject::Remove() {
    if (editorManager == nullptr) {
        return;
    }
    EditorObject* partner = twin.Get();
    editorManager->RemoveObject(*this, 1);
    CheckMax();
    if (partner != nullptr) {
        editorManager->RemoveObject(*partner, 0);
        partner->CheckMax();
    }
}

void EditorObject::SetStateVariants(bool disabled) {
    if (objectType == "switch") {
        engine::Image* icon = image.Get();
        if (icon == nullptr) {
            return;
        }
        // The first picture is kept once, before any swap. Storing it on later calls could save
        // the alternative picture as the original.
        if (!originalSpriteKept) {
            originalSprite = icon->GetSprite();
            originalSpriteKept = true;
        }
        icon->SetSprite(disabled ? originalSprite : (altSprite ? altSprite : originalSprite));
    } else if (objectType == "sentinel") {
        if (engine::Image* cone = coneView.Get()) {
            cone->GetGameObject().SetActive(!disabled);
        }
    }
}

std::vector<PathPoint*> EditorObject::GetPathPoints() const {
    std::vector<PathPoint*> points;
    engine::GameObject* wrapper = pathPointsWrapper.Get();
    if (wrapper == nullptr) {
        return points;
    }
    for (const auto& child : wrapper->Children()) {
        // A point being destroyed can still be among the children, so it is left out of the path.
        if (child->IsDestroying()) {
            continue;
        }
        if (auto* point = child->GetComponent<PathPoint>()) {
            points.push_back(point);
        }
    }
    return points;
}

void EditorObject::OnBeginDrag(engine::PointerEventData& eventData) {
    (void)eventData;
    // Cleared first, so that a refused drag cannot go on moving the copy of an earlier one.
    draggedCopy = {};
    if (isClone || !DragIsValid()) {
        return;
    }
    if (EditorObject* copy = InitializeCloneObject(false)) {
        SetCloneSettings();
        draggedCopy = copy;
        Select(*copy);
    }
}

void EditorObject::OnDrag(engine::PointerEventData& eventData) {
    // A palette entry moves the copy this drag made; a placed copy moves itself.
    EditorObject* moved = isClone ? this : draggedCopy.Get();
    if (moved != nullptr) {
        if (engine::RectTransform* rect = RectOf(moved)) {
            MoveBy(*rect, eventData);
        }
    }
}

void EditorObject::OnEndDrag(engine::PointerEventData& eventData) {
    (void)eventData;
    if (EditorObject* copy = draggedCopy.Get()) {
        draggedCopy = {};
        copy->LogWorldPosition();
        // The budget or the limit may have been used up meanwhile (another finger).
        if (DragIsValid()) {
            // Another drag on this entry may have made a newer copy, so `editorObj` is set back to
            // the one being dropped before it is finalized.
            editorObj = copy;
            FinalizeCloning();
        } else {
            if (Selected.Get() == copy) {
                ClearSelection();
            }
            // Destroyed directly rather than through RemoveObject, because this copy was never
            // registered and took no memory units.
            engine::GameObject::Destroy(&copy->GetGameObject());
        }
        return;
    }
    if (!isClone) {
        return;
    }
    // The world position is not updated while dragging, so it is recomputed at the drop, before
    // the laser is aimed from it to the partner.
    LogWorldPosition();
    if (objectType == "gate") {
        if (EditorObject* partner = twin.Get()) {
            AimLaserBeam(laser.Get(), worldPosition, partner->worldPosition);
        }
    }
}

void EditorObject::OnPointerDown(engine::PointerEventData& eventData) {
    (void)eventData;
    if (isClone) {
        Select(*this);
    }
}
