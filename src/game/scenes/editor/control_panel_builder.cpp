/*
 * Builds the editor's modal for the settings of a selected object and connects it to the
 * EditorManager. Every setting is a row with a label, one or two controls and an InputFieldCheck
 * that names the object types the row applies to. Build collects these checks in a list and gives
 * them to the ObjectControlPanel, which is how the panel reaches the controls. The rotation speed
 * and angle rows are the exception: they follow a marker object driven by the rotation toggle. The
 * two buttons lead to the panel's Hide and to the manager's SaveSelectedObjectData. Listeners that
 * outlast a single call hold handles and do nothing once their target is gone.
 */
#include "game/scenes/editor/control_panel_builder.h"

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/default_controls.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_theme.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/editor/editor_manager.h"
#include "game/editor/panel/input_field_check.h"
#include "game/editor/panel/input_value_check.h"
#include "game/editor/panel/input_value_dependency.h"
#include "game/editor/panel/object_control_panel.h"
#include "game/presentation/slider_text_value.h"
#include "game/scenes/start/screen_kit.h"

using engine::DefaultControls;

namespace {

constexpr engine::Vec2 PANEL_SIZE{1000.0f, 1580.0f};
constexpr float ROW_WIDTH = 920.0f;
constexpr float ROW_HEIGHT = 104.0f;
constexpr float LABEL_WIDTH = 400.0f;
constexpr float CONTROL_WIDTH = 480.0f;
constexpr float CONTROL_HEIGHT = 88.0f;

// The object types each group applies to (gate twins share their gate's panel).
const std::vector<std::string> MOVING = {"asteroid", "cargo", "gate", "sentinel"};
// The strings are compared with object ids through idEqualsTo, so they must match those ids
// exactly. A new object type shows up in a row only after its id is added to that row's list.
const std::vector<std::string> DRIFTING = {"asteroid", "cargo"};
const std::vector<std::string> TURNING = {"sentinel"};
const std::vector<std::string> CARRIED = {"asteroid", "cargo", "gate", "sentinel", "switch"};
const std::vector<std::string> SWITCHING = {"switch"};
// Holds the same types as CARRIED but governs the "Enabled" row, while CARRIED governs the
// "Parent" row. A change to one must not be copied to the other without thought.
const std::vector<std::string> SWITCHED = {"asteroid", "cargo", "gate", "sentinel", "switch"};
const std::vector<std::string> TIMED = {"gate", "sentinel", "switch"};

// Both anchors get the same point, so the element keeps its own size and does not stretch with its
// parent.
void Place(engine::GameObject* element, engine::Vec2 anchor, engine::Vec2 pivot,
           engine::Vec2 position) {
    auto* rect = element->GetComponent<engine::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(pivot);
    rect->SetAnchoredPosition(position);
}

// A row of the column: its label on the left and the group's check on the row.
InputFieldCheck* Row(engine::GameObject* column, const std::string& name, const std::string& key,
                     const std::string& fallback, const std::vector<std::string>& types) {
    engine::GameObject* row = DefaultControls::CreateElement(column, name, {ROW_WIDTH, ROW_HEIGHT});
    engine::Text* label =
        ScreenKit::CreateLabel(row, "Label", key, fallback, 38.0f, {LABEL_WIDTH, ROW_HEIGHT}, 0.0f);
    label->SetAlignment(engine::TextAlignment::MiddleLeft);
    Place(&label->GetGameObject(), {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f});
    auto* check = row->AddComponent<InputFieldCheck>();
    // The type test is on for every new row; Build later turns it off for the two rows that depend
    // on the rotation toggle.
    check->checkObjectId = true;
    check->idEqualsTo = types;
    return check;
}

// Puts a control at the right of its row, `width` wide, `offset` from the right edge.
void AtRight(engine::GameObject* control, float offset = 0.0f) {
    // The offset is negated because the anchor is the row's right edge: an offset of 120 puts the
    // control's right side 120 units to the left of it.
    Place(control, {1.0f, 0.5f}, {1.0f, 0.5f}, {-offset, 0.0f});
}

// Makes a number field together with the range that belongs to it. The limits sit in an
// InputValueCheck on the field's own object, and each change of the text is passed to it.
engine::InputField* NumberInput(engine::GameObject* row, const std::string& name, float width,
                                engine::InputField::ContentType type, float min, float max) {
    engine::InputField* input =
        DefaultControls::CreateInputField(row, name, "0", {width, CONTROL_HEIGHT});
    input->SetContentType(type);
    // Eight characters leave room for the widest range used here, such as "-359.99" with seven.
    input->SetCharacterLimit(8);
    auto* range = input->GetGameObject().AddComponent<InputValueCheck>();
    range->checkEnabled = true;
    range->minValue = min;
    range->maxValue = max;
    engine::Handle<InputValueCheck> owner = range;
    input->OnValueChanged.AddListener([owner](const std::string& text) {
        if (InputValueCheck* check = owner.Get()) {
            check->CheckValue(text);
        }
    });
    return input;
}

// Puts a slider from 0 to `max` and its number side by side. `divideBy` goes to the displayed text
// only; the slider itself keeps the undivided value, and that is what a reader of the field gets.
engine::Slider* ValueSlider(engine::GameObject* row, float max, float divideBy) {
    engine::Slider* slider =
        DefaultControls::CreateSlider(row, "Slider", {CONTROL_WIDTH - 120.0f, 56.0f});
    slider->SetMinValue(0.0f);
    slider->SetMaxValue(max);
    // Of the 480 units for controls the slider takes 480 - 120 = 360, ending 120 from the right.
    // The number is 110 wide, which leaves a gap of 10.
    AtRight(&slider->GetGameObject(), 120.0f);
    engine::Text* value =
        DefaultControls::CreateText(row, "Value", "0", 38.0f, {110.0f, CONTROL_HEIGHT});
    value->SetRaycastTarget(false);
    AtRight(&value->GetGameObject());
    auto* shown = slider->GetGameObject().AddComponent<SliderTextValue>();
    shown->textValue = value;
    shown->divideBy = divideBy;
    return slider;
}

engine::Toggle* RowToggle(engine::GameObject* row) {
    engine::Toggle* toggle = DefaultControls::CreateToggle(row, "Toggle", "", {96.0f, 96.0f});
    // An offset of 480 - 96 = 384 puts the toggle's left side where the lists and sliders of the
    // other rows begin.
    AtRight(&toggle->GetGameObject(), CONTROL_WIDTH - 96.0f);
    return toggle;
}

// The list starts with the single entry "-". Both lists made with this are handed to the manager
// at the end of Build.
engine::Dropdown* RowList(engine::GameObject* row) {
    engine::Dropdown* list =
        DefaultControls::CreateDropdown(row, "List", {"-"}, {CONTROL_WIDTH, CONTROL_HEIGHT});
    AtRight(&list->GetGameObject());
    return list;
}

}  // namespace

// Rows are stacked in the order they are created. Calling this again for the same manager
// redirects its panel and list pointers to the newest modal.
ObjectControlPanel* ControlPanelBuilder::Build(engine::GameObject* canvas, EditorManager& manager) {
    engine::GameObject* panel =
        ScreenKit::CreateModal(canvas, "Object Control Panel", PANEL_SIZE, 980.0f);
    engine::GameObject* shade = panel->Parent();
    // The component sits on the parent of the panel, the object that holds the whole modal, and
    // not on the panel itself.
    auto* control = shade->AddComponent<ObjectControlPanel>();
    engine::Text* title = ScreenKit::CreateText(panel, "Title", "", engine::UiTheme::TITLE_SIZE,
                                                {900.0f, 100.0f}, 70.0f);
    title->SetBold(true);

    engine::GameObject* column =
        DefaultControls::CreateElement(panel, "Fields", {ROW_WIDTH, PANEL_SIZE.y - 340.0f});
    // The position is that of the column's centre: the height is 1580 - 340 = 1240, so the centre
    // lies at 140 + 620 = 760 and the column runs from 140 to 1380. The title stays above it and
    // the buttons below.
    ScreenKit::PlaceFromTop(column, 0.0f, 140.0f + (PANEL_SIZE.y - 340.0f) / 2.0f);
    auto* stack = column->AddComponent<engine::VerticalLayoutGroup>();
    stack->SetSpacing(8.0f);
    // The stack leaves the rows' sizes alone, so one row can be made taller than the others, as
    // the speed row is further down.
    stack->SetChildControl(false, false);
    stack->SetChildAlignment(engine::TextAlignment::UpperCenter);

    using Content = engine::InputField::ContentType;
    // Each row has to be added here as well as created: only the checks in this list reach the
    // panel's inputFields.
    std::vector<InputFieldCheck*> groups;

    InputFieldCheck* respawns =
        Row(column, "Respawns", "editor_panel_respawns", "Respawns", DRIFTING);
    engine::InputField* respawnCount = NumberInput(&respawns->GetGameObject(), "Input",
                                                   CONTROL_WIDTH, Content::IntegerNumber, 0, 99);
    AtRight(&respawnCount->GetGameObject());
    respawns->fields = {respawnCount};
    respawns->initialValue = "0";
    groups.push_back(respawns);

    InputFieldCheck* delay = Row(column, "Delay", "editor_panel_delay", "Delay (s)", DRIFTING);
    delay->fields = {ValueSlider(&delay->GetGameObject(), 10.0f, 1.0f)};
    groups.push_back(delay);

    InputFieldCheck* parent = Row(column, "Parent", "editor_panel_parent", "Carried by", CARRIED);
    engine::Dropdown* parents = RowList(&parent->GetGameObject());
    parent->fields = {parents};
    groups.push_back(parent);

    InputFieldCheck* scale =
        Row(column, "Scale", "editor_panel_scale", "Scale from / to", DRIFTING);
    // Two fields share the control width: 480 / 2 - 10 = 230 each. The left one is shifted by 230
    // + 20 = 250, which leaves a gap of 20 between them. The angles row uses the same split.
    const float half = CONTROL_WIDTH / 2.0f - 10.0f;
    engine::InputField* scaleFrom =
        NumberInput(&scale->GetGameObject(), "From", half, Content::DecimalNumber, 0.1f, 5.0f);
    engine::InputField* scaleTo =
        NumberInput(&scale->GetGameObject(), "To", half, Content::DecimalNumber, 0.1f, 5.0f);
    AtRight(&scaleFrom->GetGameObject(), half + 20.0f);
    AtRight(&scaleTo->GetGameObject());
    // The order matters to whoever reads the fields by position: "from" is first and "to" second,
    // here and in the angles row.
    scale->fields = {scaleFrom, scaleTo};
    groups.push_back(scale);

    InputFieldCheck* path = Row(column, "Path", "editor_panel_path", "Follows its path", MOVING);
    path->fields = {RowToggle(&path->GetGameObject())};
    groups.push_back(path);

    InputFieldCheck* force = Row(column, "Force", "editor_panel_force", "Speed", MOVING);
    // The slider runs from 0 to 100 and FORCE_MULTIPLIER only scales the number shown beside it,
    // so the stored range and the displayed one differ unless the multiplier is 1.
    force->fields = {
        ValueSlider(&force->GetGameObject(), 100.0f, ObjectControlPanel::FORCE_MULTIPLIER)};
    groups.push_back(force);

    InputFieldCheck* rotation =
        Row(column, "Rotation", "editor_panel_rotation", "Rotates", TURNING);
    engine::Toggle* rotates = RowToggle(&rotation->GetGameObject());
    rotation->fields = {rotates};
    groups.push_back(rotation);
    // Shown while the rotation is on: the speed and angle groups copy it.
    engine::GameObject* rotationOn =
        DefaultControls::CreateElement(&rotation->GetGameObject(), "Rotation On", {1.0f, 1.0f});
    // The marker has nothing to draw; only its active flag counts. It starts off, and the toggle's
    // listener below is what switches it.
    rotationOn->SetActive(false);

    InputFieldCheck* speed =
        Row(column, "Rotation Speed", "editor_panel_rotation_speed", "Rotation speed", TURNING);
    engine::Slider* speedSlider =
        ValueSlider(&speed->GetGameObject(), 100.0f, ObjectControlPanel::ROTATION_SPEED_MULTIPLIER);
    speed->fields = {speedSlider};
    groups.push_back(speed);

    InputFieldCheck* angles =
        Row(column, "Angles", "editor_panel_angles", "Angles from / to", TURNING);
    engine::InputField* angleFrom = NumberInput(&angles->GetGameObject(), "From", half,
                                                Content::DecimalNumber, -360.0f, 360.0f);
    engine::InputField* angleTo =
        NumberInput(&angles->GetGameObject(), "To", half, Content::DecimalNumber, -360.0f, 360.0f);
    AtRight(&angleFrom->GetGameObject(), half + 20.0f);
    AtRight(&angleTo->GetGameObject());
    angles->fields = {angleFrom, angleTo};
    groups.push_back(angles);

    InputFieldCheck* target =
        Row(column, "Switch Target", "editor_panel_switch_target", "Switches", SWITCHING);
    engine::Dropdown* targets = RowList(&target->GetGameObject());
    target->fields = {targets};
    groups.push_back(target);

    InputFieldCheck* enabled =
        Row(column, "Enabled", "editor_panel_enabled", "Starts on", SWITCHED);
    enabled->fields = {RowToggle(&enabled->GetGameObject())};
    // The default is given once for the whole row, and the types in invertValueFor take its
    // opposite: "true" for a gate, off for a switch.
    enabled->initialValue = "true";
    enabled->invertValueFor = {"switch"};  // a new switch starts off
    groups.push_back(enabled);

    InputFieldCheck* timer = Row(column, "Timer", "editor_panel_timer", "Timer (s)", TIMED);
    timer->fields = {ValueSlider(&timer->GetGameObject(), 30.0f, 1.0f)};
    groups.push_back(timer);

    // The hint under the rotation speed: at 0 the object does not turn.
    speed->GetGameObject().GetComponent<engine::RectTransform>()->SetSizeDelta(
        {ROW_WIDTH, ROW_HEIGHT + 50.0f});
    // The hint takes the 50 units just added to the row, which is now 154 high. With the rotation
    // on, a sentinel shows eight rows: 7 * 104 + 154 + 7 * 8 = 938 units, within the column's
    // 1240.
    engine::Text* still =
        ScreenKit::CreateLabel(&speed->GetGameObject(), "Still Hint", "editor_panel_no_turn",
                               "At speed 0 it does not turn.", 30.0f, {ROW_WIDTH, 50.0f}, 0.0f);
    still->SetColor(ScreenKit::GOLD);
    still->SetAlignment(engine::TextAlignment::MiddleRight);
    Place(&still->GetGameObject(), {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f});
    auto* stillWhen =
        still->GetGameObject().AddComponent<Quorvell::Validator::InputValueDependency>();
    // The condition is equality with 0, which the slider can reach because 0 is also its minimum.
    Quorvell::Validator::ValidateSlider atZero;
    atZero.Is = Quorvell::Validator::Operator::Equal;
    atZero.value = 0.0f;
    atZero.field = speedSlider;
    stillWhen->validateSliders = {atZero};

    for (InputFieldCheck* group : {speed, angles}) {
        // Shown by the rotation toggle alone, which is itself shown for the turning types.
        group->checkObjectId = false;
        // From here on the marker decides about these two rows; the TURNING list they were created
        // with is no longer the test.
        group->checkParent = true;
        group->activeParent = rotationOn;
    }
    engine::Handle<InputFieldCheck> rotationGroup = rotation;
    engine::Handle<engine::GameObject> onMarker = rotationOn;
    std::vector<engine::Handle<InputFieldCheck>> followers = {speed, angles};
    // Runs on each change of the rotation toggle. The marker must be set before the followers are
    // asked to check, because it is the marker they look at.
    rotates->OnValueChanged.AddListener([rotationGroup, onMarker, followers](bool on) {
        const InputFieldCheck* group = rotationGroup.Get();
        if (engine::GameObject* marker = onMarker.Get()) {
            // The toggle alone is not enough: if it is on while the rotation row is inactive, as
            // for a type that does not turn, the marker goes off and the speed and angle rows go
            // with it. A rotation row that no longer exists counts as inactive.
            marker->SetActive(on && group != nullptr && group->GetGameObject().ActiveSelf());
        }
        for (const auto& follower : followers) {
            if (InputFieldCheck* check = follower.Get()) {
                check->CheckParent();
            }
        }
    });
    const engine::Vec2 buttonSize{400.0f, 130.0f};
    // This is the buttons' centre, 1580 - 110 = 1470 from the top. With a height of 130 they begin
    // at 1405, which is 25 below the column's end.
    const float buttonsFromTop = PANEL_SIZE.y - 110.0f;
    engine::Button* close =
        ScreenKit::CreateButton(panel, "Close", "close", "Close", buttonSize, buttonsFromTop);
    engine::Button* confirm = ScreenKit::CreateButton(panel, "Confirm", "editor_panel_confirm",
                                                      "Confirm", buttonSize, buttonsFromTop);
    // Both buttons were created in the middle and are now moved apart. At 400 wide and 220 off
    // centre they leave 40 units between them.
    ScreenKit::PlaceFromTop(&close->GetGameObject(), -220.0f, buttonsFromTop);
    ScreenKit::PlaceFromTop(&confirm->GetGameObject(), 220.0f, buttonsFromTop);
    engine::Handle<ObjectControlPanel> owner = control;
    close->OnClick.AddListener([owner] {
        if (ObjectControlPanel* p = owner.Get()) {
            p->Hide();
        }
    });
    engine::Handle<EditorManager> editor = &manager;
    // This listener only asks the manager to save; unlike the close button it does not call Hide.
    confirm->OnClick.AddListener([editor] {
        if (EditorManager* m = editor.Get()) {
            m->SaveSelectedObjectData();
        }
    });

    control->textTitle = title;
    control->inputFieldsWrapper = column;
    for (InputFieldCheck* group : groups) {
        // Copies the checks in row order, after all of them have been set up.
        control->inputFields.emplace_back(group);
    }
    manager.objectControlPanel = control;
    // The two lists can now be reached in two ways: by the manager through these pointers, and by
    // the panel through the fields of their rows. Both ways lead to the same widget, so replacing
    // a list means updating both.
    manager.dropdownParents = parents;
    manager.dropdownSwitches = targets;
    return control;
}
