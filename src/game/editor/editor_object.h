#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/vec2.h"
#include "engine/core/vec3.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "game/data/editor_object_data.h"
#include "game/data/level_object_data.h"
#include "game/data/objects_settings_data.h"
#include "game/editor/draggable_ui_object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class LineRenderer;
class Text;
}  // namespace engine

class EditorManager;
class PathPoint;

/// One object on the editor's field, or one entry of its palette. Dragging a palette entry
/// makes a placed copy and drags it (within the type's limit and the memory budget); dragging
/// a placed copy moves it. A pressed copy is selected: it shows its outline, its action
/// buttons (remove, rotate, edit) and for a moment its rotation in degrees. A gate comes as a
/// pair, the gate and its twin generator joined by a laser; a sentinel shows its view cone.
class EditorObject : public DraggableUIObject {
public:
    /// Index of the remove button under `buttonsWrapper`.
    static constexpr int BUTTON_REMOVE = 0;
    /// Index of the rotate button; listing it in `disabledButtons` also hides the arrow and
    /// the degree indicator.
    static constexpr int BUTTON_ROTATE = 1;
    /// Index of the edit button.
    static constexpr int BUTTON_EDIT = 2;
    /// Degrees one press of rotate turns the icon (clockwise).
    static constexpr float ROTATE_STEP = -15.0f;
    /// Screen units between a gate and its twin when the pair is placed.
    static constexpr float TWIN_OFFSET = 50.0f;

    /// The level object type name; copied to placed copies.
    std::string objectType;
    /// The object's id; each copy gets its own.
    std::string objectId;
    /// Can be another object's parent; copied.
    bool parentable = false;
    /// Can be a switch's target; copied.
    bool switchable = false;
    /// Action buttons to hide, by index; copied.
    std::vector<int> disabledButtons;
    /// Scene setting: the holder of the action buttons, shown while selected.
    engine::Handle<engine::GameObject> buttonsWrapper;
    /// Scene setting: the icon; its rotation is the object's rotation.
    engine::Handle<engine::Image> image;
    /// Scene setting: the direction arrow (placed copies).
    engine::Handle<engine::Image> imageArrow;
    /// Scene setting: the degree indicator.
    engine::Handle<engine::Image> imageDegrees;
    /// Scene setting: the degree indicator's text.
    engine::Handle<engine::Text> textDegrees;
    /// Scene setting: a sentinel's view cone.
    engine::Handle<engine::Image> coneView;
    /// Scene setting: the ring drawn around a selected copy.
    engine::Handle<engine::Image> outline;
    /// Scene setting: the name label.
    engine::Handle<engine::Text> textName;
    /// Scene setting: the label's anchored position on placed copies.
    engine::Vec3 textNamePosition{0.0f, -70.0f, 0.0f};
    /// Scene setting: the label is bold on placed copies.
    bool textNameBold = true;
    /// Scene setting: tint of a palette entry whose type reached its maximum.
    engine::Color disabledColor{0.35f, 0.35f, 0.4f, 0.6f};
    /// Most objects of the type (0: no limit); 0 in a copy.
    int maxInScene = 0;
    /// True for a placed copy.
    bool isClone = false;
    /// True for the second generator of a gate.
    bool isTwin = false;
    /// The type's alternative picture (a switch placed enabled); copied.
    engine::SpritePtr altSprite;
    /// The record holds values from the control panel or from a stored level.
    bool panelDataSaved = false;
    /// The other generator of a gate pair.
    engine::Handle<EditorObject> twin;
    /// The type's normal colour; copied.
    engine::Color NormalColor = engine::Color::White();
    /// Rotation applied by one press of rotate, degrees.
    engine::Vec3 rotationAngles{0.0f, 0.0f, ROTATE_STEP};
    /// Width given to placed copies (0: unchanged).
    float cloneWidth = 0.0f;
    /// The degree indicator is shown.
    bool degreesShown = false;
    /// The laser line of a gate pair (shared by gate and twin).
    engine::Handle<engine::GameObject> laser;
    /// For a placed copy: the palette entry it came from.
    engine::Handle<EditorObject> generator;
    /// For a palette entry: the latest copy made from it.
    engine::Handle<EditorObject> editorObj;
    /// The scene's editor controller.
    EditorManager* editorManager = nullptr;

    /// The selected placed copy, or empty.
    static engine::Handle<EditorObject> Selected;

    /// The object's level record, or null until first saved.
    Quorvell::Data::LevelObjectData* LevelObjectData() {
        return levelObjectData ? &*levelObjectData : nullptr;
    }
    /// Replaces (or with nothing clears) the level record.
    void SetLevelObjectData(std::optional<Quorvell::Data::LevelObjectData> record) {
        levelObjectData = std::move(record);
    }
    /// The holder of the object's path points, or null until a path is started.
    engine::GameObject* PathPointsWrapper() const { return pathPointsWrapper.Get(); }
    /// Sets the holder of the path points.
    void SetPathPointsWrapper(engine::GameObject* wrapper) { pathPointsWrapper = wrapper; }
    /// The path points in order (the origin first), shown or hidden.
    std::vector<PathPoint*> GetPathPoints() const;

    /// The icon's rotation as Euler angles, degrees, each in [0, 360).
    engine::Vec3 Rotation() const;
    /// Sets the icon's rotation from Euler angles (z is used).
    void SetRotation(engine::Vec3 degrees);

    /// Finds its parts and the editor, hides its disabled buttons, takes its own material.
    void Awake() override;
    /// Takes the colours of its type.
    void Start() override;
    /// Takes a gate's laser with it.
    void OnDestroy() override;

    /// Makes a palette entry of `objectData` with the pictures of its mission template.
    void InitializeObjectFromData(const Quorvell::Data::EditorObjectData& objectData,
                                  const engine::GameObject& obj,
                                  const std::vector<engine::SpritePtr>& sprites);
    /// The type's colours and hue from the mission's object settings.
    void InitializeSettings(const Quorvell::Data::ObjectsSettingsData& settings);
    /// Makes a placed copy of this palette entry (InitializeCloneObject and SetCloneSettings).
    EditorObject* CloneObject(bool twinCopy = false);
    /// Makes the copy itself and names it; the copy becomes `editorObj`.
    EditorObject* InitializeCloneObject(bool twinCopy);
    /// Gives the latest copy its label and arrow.
    void SetCloneSettings();
    /// Registers the latest copy, recolours the entry, makes a gate's twin and a sentinel's cone.
    void FinalizeCloning();
    /// Shows a switch's state picture, or a sentinel's cone only when enabled.
    void SetStateVariants(bool disabled);

    /// Hides the buttons listed in `disabledButtons`.
    void DisableButtons();
    /// A drag may make a copy: memory is left and the type is below its limit.
    bool DragIsValid() const;
    /// The type is below its limit (always without a limit).
    bool NotExceedMax() const;
    /// White when below the limit, else `disabledColor`, on the palette entry's icon.
    void CheckMax();
    /// A gate gets its twin and laser; a sentinel its view cone.
    void CheckObjectTypeOnCloning(EditorObject& obj);
    /// Makes the laser of the latest copy (the twin) and its gate.
    void SpawnLaser();
    /// Puts the laser line between two world points and colours it after this object.
    void AimLaserBeam(engine::GameObject* laserObject, engine::Vec2 posA, engine::Vec2 posB);
    /// Shows the degree indicator for `EditorManager::SHOW_DEGREES_TIME` seconds.
    engine::Routine StartShowingDegrees();
    /// Shows or hides the degree indicator.
    void ShowDegrees(bool value);
    /// Selects `obj` (or restarts its degree display when it is selected already).
    static void Select(EditorObject& obj);
    /// Shows this object as selected.
    void Select();
    /// Shows this object as not selected.
    void Deselect();
    /// Clears the selection (the selected copy is shown unselected).
    static void ClearSelection();
    /// Outline opacity of the icon, 0 or 1.
    void SetOutline(float value);
    /// Hue shift of the icon, degrees.
    void SetHueShift(float value);
    /// Recomputes the world position from the screen position.
    void LogWorldPosition();

    /// Turns the icon by `rotationAngles`.
    void Rotate();
    /// Opens the control panel.
    void Edit();
    /// Removes the copy (and its twin).
    void Remove();

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;

    /// The action buttons in order, shown or hidden.
    const std::vector<engine::Button*>& Buttons() const { return buttons; }
    /// The icon's own material.
    const engine::MaterialPtr& IconMaterial() const { return material; }

private:
    void FindParts();
    void RestartDegrees();
    void ShowDegreesText();
    engine::Image* TintTarget();
    bool DisablesButton(int index) const;

    std::optional<Quorvell::Data::LevelObjectData> levelObjectData;
    engine::Handle<engine::GameObject> pathPointsWrapper;
    engine::MaterialPtr material;
    std::vector<engine::Button*> buttons;
    engine::SpritePtr originalSprite;
    bool originalSpriteKept = false;
    engine::Handle<engine::LineRenderer> laserBeamLine;
    engine::Handle<EditorObject> draggedCopy;
    bool partsFound = false;
};
