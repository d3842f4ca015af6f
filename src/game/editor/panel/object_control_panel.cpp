/*
 * Carries one object's parameters between its LevelObjectData record and the controls of a panel.
 * Initialize resets the groups, filters them by type and, for an object with saved values, fills
 * the controls through ParseLevelObjectToPanelData. ParsePanelDataToLevelObject goes the other
 * way: WriteInto edits a copy, which is handed to a callback. Both directions reach the controls
 * through GetField with the same indices and skip a group whose control is missing. What one
 * direction scales, shifts or inverts the other undoes, so the two have to change together.
 */
#include "game/editor/panel/object_control_panel.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/editor/editor_object.h"
#include "game/editor/panel/number_text.h"

using Quorvell::Data::LevelObjectData;

namespace {

// The option of `list` whose text is `label`, or none.
std::optional<int> OptionOf(const engine::Dropdown& list, const std::string& label) {
    // The comparison is exact and the first match wins, so of two options with the same text only
    // the earlier can be found.
    const auto& options = list.Options();
    for (size_t i = 0; i < options.size(); ++i) {
        if (options[i].text == label) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

// The text of the selected option when one past the "none" option is selected, else none.
std::optional<std::string> ChosenOption(const engine::Dropdown& list) {
    // With three options, 1 and 2 give a text, while -1, 0 and 3 give none; the upper bound keeps
    // the index inside the list.
    const int index = list.Value();
    if (index <= 0 || index >= static_cast<int>(list.Options().size())) {
        return std::nullopt;
    }
    return list.Options()[static_cast<size_t>(index)].text;
}

// Both numbers of a two-input group, or none when either text is empty or not a number.
std::optional<std::pair<float, float>> NumberPair(const std::vector<engine::InputField*>& inputs) {
    // GetField returns an empty list for a missing group, so the size has to be checked before the
    // two entries are read.
    if (inputs.size() < 2) {
        return std::nullopt;
    }
    const auto a = NumberText::ParseFloat(inputs[0]->GetText());
    const auto b = NumberText::ParseFloat(inputs[1]->GetText());
    if (!a || !b) {
        return std::nullopt;
    }
    return std::make_pair(*a, *b);
}

// True for an empty list as well, since all_of holds over no elements: a missing group counts the
// same as two cleared inputs.
bool BothEmpty(const std::vector<engine::InputField*>& inputs) {
    return std::all_of(inputs.begin(), inputs.end(),
                       [](const engine::InputField* in) { return in->GetText().empty(); });
}

}  // namespace

void ObjectControlPanel::ResetGroups() {
    for (const auto& group : inputFields) {
        if (InputFieldCheck* field = group.Get()) {
            field->ResetValue();
        }
    }
}

// The order matters: the reset comes first because it would wipe filled values, and the panel is
// activated last, when its controls already hold what they should show.
void ObjectControlPanel::Initialize(EditorObject& obj) {
    ResetGroups();
    objectId = obj.objectId;
    if (engine::Text* title = textTitle.Get()) {
        title->SetText(obj.objectId);
    }
    // The selected object's type decides which groups apply; the type of `obj` counts only when
    // nothing is selected.
    const EditorObject* selected = EditorObject::Selected.Get();
    CheckInputFields(selected != nullptr ? selected->objectType : obj.objectType);
    const LevelObjectData* record = obj.LevelObjectData();
    // A record alone is not enough: until panel values were saved for the object, the groups keep
    // their reset state.
    if (obj.panelDataSaved && record != nullptr) {
        ParseLevelObjectToPanelData(*record);
    }
    GetGameObject().SetActive(true);
}

void ObjectControlPanel::CheckInputFields(const std::string& objectType) {
    const engine::GameObject* wrapper = inputFieldsWrapper.Get();
    if (wrapper == nullptr) {
        return;
    }
    // The `true` takes in inactive children; without it a group hidden for one type could not be
    // brought back for the next.
    for (InputFieldCheck* group : wrapper->GetComponentsInChildren<InputFieldCheck>(true)) {
        group->CheckObjectType(objectType);
        // Groups that follow another element start out as it stands now (the speed and
        // angles of a rotation that is off stay hidden).
        group->CheckParent();
    }
}

// Delay, parent, scale and switch target are set only when the record holds something to show;
// otherwise their controls keep the state left by the reset in Initialize.
void ObjectControlPanel::ParseLevelObjectToPanelData(const LevelObjectData& record,
                                                     const std::function<void()>& onComplete) {
    if (auto inputs = GetField<engine::InputField>(FIELD_RESPAWNS); !inputs.empty()) {
        // The record counts one more than the input shows: 3 spawns appear as 2 respawns, while 1
        // and 0 both appear as 0. WriteInto adds the one back.
        inputs[0]->SetText(NumberText::Format(record.spawns <= 0 ? 0 : record.spawns - 1));
    }
    if (auto sliders = GetField<engine::Slider>(FIELD_DELAY); !sliders.empty()) {
        if (!record.respawnDelay.empty() && record.respawnDelay[0] > 0.0f) {
            sliders[0]->SetValue(record.respawnDelay[0]);
        }
    }
    if (auto lists = GetField<engine::Dropdown>(FIELD_PARENT); !lists.empty()) {
        if (!record.childOf.empty()) {
            // A parent that is not among the options leaves the selection as it is.
            if (const auto option = OptionOf(*lists[0], record.childOf)) {
                lists[0]->SetValue(*option);
            }
        }
    }
    if (auto inputs = GetField<engine::InputField>(FIELD_SCALE); inputs.size() >= 2) {
        const auto scale = record.transform.ScaleX();
        // Only a scale of 0 on both axes counts as not set; 0 and 2 would still be shown.
        if (scale.x != 0.0f || scale.y != 0.0f) {
            inputs[0]->SetText(NumberText::Format(scale.x));
            inputs[1]->SetText(NumberText::Format(scale.y));
        }
    }
    if (auto toggles = GetField<engine::Toggle>(FIELD_PATH); !toggles.empty()) {
        // It takes at least two destinations to count as a path; a single one shows the toggle as
        // off.
        toggles[0]->SetIsOn(record.translation.destinations.size() > 1);
    }
    if (auto sliders = GetField<engine::Slider>(FIELD_FORCE); !sliders.empty()) {
        sliders[0]->SetValue(record.translation.Force() * FORCE_MULTIPLIER);
    }
    if (auto toggles = GetField<engine::Toggle>(FIELD_ROTATION); !toggles.empty()) {
        toggles[0]->SetIsOn(record.rotation.has_value());
    }
    // Without a rotation there is no speed or angle to show, so those controls are left alone.
    if (record.rotation) {
        if (auto sliders = GetField<engine::Slider>(FIELD_ROTATION_SPEED); !sliders.empty()) {
            sliders[0]->SetValue(record.rotation->speed * ROTATION_SPEED_MULTIPLIER);
        }
        const std::vector<float>& angles = record.rotation->rotationAngles;
        if (auto inputs = GetField<engine::InputField>(FIELD_ANGLES);
            inputs.size() >= 2 && angles.size() >= 2) {
            inputs[0]->SetText(NumberText::Format(angles[0]));
            inputs[1]->SetText(NumberText::Format(angles[1]));
        }
    }
    if (auto lists = GetField<engine::Dropdown>(FIELD_SWITCH_TARGET); !lists.empty()) {
        if (record.switchData && !record.switchData->id.empty()) {
            if (const auto option = OptionOf(*lists[0], record.switchData->id)) {
                lists[0]->SetValue(*option);
            }
        }
    }
    if (auto toggles = GetField<engine::Toggle>(FIELD_ENABLED); !toggles.empty()) {
        // The record stores the opposite of what the toggle shows, so the value is inverted here
        // and again in WriteInto.
        toggles[0]->SetIsOn(!record.disabled);
    }
    if (auto sliders = GetField<engine::Slider>(FIELD_TIMER); !sliders.empty()) {
        sliders[0]->SetValue(record.timer);
    }
    // Initialize passes no callback, and calling an empty std::function would throw.
    if (onComplete) {
        onComplete();
    }
}

void ObjectControlPanel::ParsePanelDataToLevelObject(const LevelObjectData& record,
                                                     ParsedAction onParsed) {
    // The caller's record stays untouched. `written` ends with this call, so a callback that wants
    // to keep it needs its own copy.
    LevelObjectData written = record;
    WriteInto(written);
    if (onParsed) {
        onParsed(written);
    }
}

void ObjectControlPanel::WriteInto(LevelObjectData& record) const {
    // Respawns: a whole number; a negative count means none, text that is no number nothing.
    if (auto inputs = GetField<engine::InputField>(FIELD_RESPAWNS);
        !inputs.empty() && !inputs[0]->GetText().empty()) {
        if (const auto respawns = NumberText::ParseInt(inputs[0]->GetText())) {
            // Clamping before the addition prevents an overflow: INT_MAX is cut to INT_MAX - 1 and
            // stored as INT_MAX. An input of 2 is stored as 3, and -4 becomes 0 and is stored as
            // 1.
            record.spawns = std::clamp(*respawns, 0, INT_MAX - 1) + 1;
        }
    }
    if (auto sliders = GetField<engine::Slider>(FIELD_DELAY); !sliders.empty()) {
        const float delay = sliders[0]->Value();
        // A delay of 0 is stored as an empty list, which the fill treats as no delay. The initial
        // delay is kept equal to the respawn delay.
        record.respawnDelay = delay > 0.0f ? std::vector<float>{delay} : std::vector<float>{};
        record.initialDelay = record.respawnDelay;
    }
    if (auto lists = GetField<engine::Dropdown>(FIELD_PARENT); !lists.empty()) {
        const auto parent = ChosenOption(*lists[0]);
        // keepEnabled is true exactly when a parent is chosen, and an empty childOf is what the
        // fill reads as no parent.
        record.keepEnabled = parent.has_value();
        record.childOf = parent.value_or("");
    }
    // With "2" and "abc" there is no pair and neither axis is written, so a new number cannot mix
    // with an old one.
    if (const auto scale = NumberPair(GetField<engine::InputField>(FIELD_SCALE))) {
        record.transform.SetScaleX(scale->first, scale->second);
        record.transform.SetScaleY(scale->first, scale->second);
    }
    if (auto toggles = GetField<engine::Toggle>(FIELD_PATH); !toggles.empty()) {
        // With the path off the object moves freely: no loop, and no path left to pin it.
        record.translation.loop = toggles[0]->IsOn();
        if (!toggles[0]->IsOn()) {
            record.translation.destinations.clear();
        }
    }
    if (auto sliders = GetField<engine::Slider>(FIELD_FORCE); !sliders.empty()) {
        const float force = sliders[0]->Value();
        // A negative slider value leaves both force and direction as they were; 25 is stored as a
        // force of 2.5.
        if (force >= 0.0f) {
            record.translation.force = {force / FORCE_MULTIPLIER};
            record.translation.directionZ =
                record.transform.rotZ.empty() ? 0.0f : record.transform.rotZ[0];
        }
    }
    if (auto toggles = GetField<engine::Toggle>(FIELD_ROTATION); !toggles.empty()) {
        if (toggles[0]->IsOn()) {
            // Built afresh, so whatever is not set below takes the defaults of RotationData. The
            // wide offset set first stands when both angle inputs are empty.
            Quorvell::Data::RotationData rotation;
            rotation.angleOffset = ROTATION_OFFSET_1;
            if (auto sliders = GetField<engine::Slider>(FIELD_ROTATION_SPEED); !sliders.empty()) {
                const float speed = sliders[0]->Value();
                // A slider at 35 is stored as 3.5, and a negative one as 0.
                rotation.speed = speed < 0.0f ? 0.0f : speed / ROTATION_SPEED_MULTIPLIER;
            }
            const std::vector<engine::InputField*> angles =
                GetField<engine::InputField>(FIELD_ANGLES);
            if (const auto pair = NumberPair(angles)) {
                rotation.rotationAngles = {pair->first, pair->second};
                // Angles of -60 and 60 lie 120 apart, which is over 100, and get offset 10; 0 and
                // 100 lie exactly 100 apart and get 5.
                rotation.angleOffset =
                    std::fabs(pair->first - pair->second) > ROTATION_OFFSET_THRESHOLD
                        ? ROTATION_OFFSET_1
                        : ROTATION_OFFSET_2;
            } else if (!BothEmpty(angles) && record.rotation) {
                // Angles that are no numbers change nothing of the stored swing.
                rotation.rotationAngles = record.rotation->rotationAngles;
                // The offset has to travel with the angles, or the wide one set above could end up
                // on a narrow swing.
                rotation.angleOffset = record.rotation->angleOffset;
            }
            // Stored last, because the branch above still reads the old record.rotation.
            record.rotation = rotation;
        } else {
            record.rotation.reset();
        }
    }
    if (auto lists = GetField<engine::Dropdown>(FIELD_SWITCH_TARGET); !lists.empty()) {
        if (const auto target = ChosenOption(*lists[0])) {
            record.switchData = Quorvell::Data::SwitchData{*target};
        } else {
            // The "none" option removes the switch data altogether instead of storing an empty id.
            record.switchData.reset();
        }
    }
    if (auto toggles = GetField<engine::Toggle>(FIELD_ENABLED); !toggles.empty()) {
        record.disabled = !toggles[0]->IsOn();
    }
    if (auto sliders = GetField<engine::Slider>(FIELD_TIMER); !sliders.empty()) {
        record.timer = sliders[0]->Value();
    }
}

void ObjectControlPanel::Hide() {
    // Deactivating leads to OnDisable, which resets the groups, so panel values have to be read
    // before this call.
    GetGameObject().SetActive(false);
}

bool ObjectControlPanel::IsOpen() const {
    return GetGameObject().ActiveSelf();
}

void ObjectControlPanel::OnDisable() {
    ResetGroups();
}
