#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "game/data/level_object_data.h"
#include "game/editor/i_object_control_panel.h"
#include "game/editor/panel/input_field_check.h"

class EditorObject;

/// The control panel of the editor: the parameters of one placed object in twelve field
/// groups (respawns, delay, parent, scale, path, force, rotation, rotation speed, angles,
/// switch target, enabled, timer), of which only those for the object's type are shown. It
/// opens with the object's saved values and writes them back into its record on confirm.
/// Numbers in text inputs are plain decimal text with a point, written and read alike on
/// every device; a text that is not a number leaves its field of the record as it was.
class ObjectControlPanel : public engine::Component, public IObjectControlPanel {
public:
    /// Indices of the field groups in `inputFields`.
    static constexpr int FIELD_RESPAWNS = 0;
    static constexpr int FIELD_DELAY = 1;
    static constexpr int FIELD_PARENT = 2;
    static constexpr int FIELD_SCALE = 3;
    static constexpr int FIELD_PATH = 4;
    static constexpr int FIELD_FORCE = 5;
    static constexpr int FIELD_ROTATION = 6;
    static constexpr int FIELD_ROTATION_SPEED = 7;
    static constexpr int FIELD_ANGLES = 8;
    static constexpr int FIELD_SWITCH_TARGET = 9;
    static constexpr int FIELD_ENABLED = 10;
    static constexpr int FIELD_TIMER = 11;
    /// Number of field groups.
    static constexpr int FIELDS_COUNT = 12;
    /// The groups' names, by index, as scripts and reports call them.
    static constexpr std::array<std::string_view, FIELDS_COUNT> FIELD_NAMES = {
        "respawns", "delay",          "parent", "scale",         "path",    "force",
        "rotation", "rotation-speed", "angles", "switch-target", "enabled", "timer"};

    /// Scene setting: the title, which shows the object's id.
    engine::Handle<engine::Text> textTitle;
    /// Scene setting: holder of all field groups.
    engine::Handle<engine::GameObject> inputFieldsWrapper;
    /// Scene setting: the twelve field groups, by index.
    std::vector<engine::Handle<InputFieldCheck>> inputFields;
    /// Slider units per unit of rotation speed.
    static constexpr float ROTATION_SPEED_MULTIPLIER = 10.0f;
    /// Slider units per unit of movement force.
    static constexpr float FORCE_MULTIPLIER = 10.0f;
    /// Swings wider than this many degrees take the wider angle offset.
    static constexpr float ROTATION_OFFSET_THRESHOLD = 100.0f;
    /// Angle offset of a wide swing, degrees.
    static constexpr float ROTATION_OFFSET_1 = 10.0f;
    /// Angle offset of a narrow swing, degrees.
    static constexpr float ROTATION_OFFSET_2 = 5.0f;

    /// Opens the panel for `obj`: groups reset, filtered by its type, filled from its record
    /// when it holds saved panel values.
    void Initialize(EditorObject& obj) override;
    /// Writes the groups into a copy of `record` and hands it to `onParsed`.
    void ParsePanelDataToLevelObject(const Quorvell::Data::LevelObjectData& record,
                                     ParsedAction onParsed) override;
    /// Writes the groups into `record` in place, group 0 to 11.
    void WriteInto(Quorvell::Data::LevelObjectData& record) const;
    /// Fills the groups from `record`, group 0 to 11, then calls `onComplete`.
    void ParseLevelObjectToPanelData(const Quorvell::Data::LevelObjectData& record,
                                     const std::function<void()>& onComplete = {});
    /// Every field group under the wrapper, hidden ones too, checks the object type.
    void CheckInputFields(const std::string& objectType);
    /// Hides the panel (its groups reset).
    void Hide() override;
    /// True while the panel is shown.
    bool IsOpen() const override;
    /// The controls of kind T in group `fieldIndex`, in hierarchy order, shown or hidden.
    template <class T>
    std::vector<T*> GetField(int fieldIndex) const {
        if (fieldIndex < 0 || fieldIndex >= static_cast<int>(inputFields.size())) {
            return {};
        }
        const InputFieldCheck* group = inputFields[static_cast<size_t>(fieldIndex)].Get();
        return group != nullptr ? group->GetGameObject().GetComponentsInChildren<T>(true)
                                : std::vector<T*>{};
    }
    /// The id of the object the panel was opened for ("" before the first opening).
    const std::string& ObjectId() const { return objectId; }

    /// Every group resets when the panel is hidden.
    void OnDisable() override;

private:
    void ResetGroups();
    std::string objectId;
};
