#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/dropdown_option.h"
#include "engine/ui/i_pointer_click_handler.h"
#include "engine/ui/scene_event.h"
#include "engine/ui/selectable.h"

namespace engine {

class GameObject;
class Text;

/// A drop-down list: its caption shows the selected option; a click opens the list of options
/// over the whole canvas (scrolling when long), a click on an option selects it and closes the
/// list, a click beside it just closes it. The selected index is `Value`; OnValueChanged
/// reports each change.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    /// Raised with the new selected index after each change.
    SceneEvent<int> OnValueChanged;

    /// The selected index (0 when there are no options).
    int Value() const { return value; }
    /// Selects an option (clamped to the options), raising OnValueChanged on change.
    void SetValue(int index);
    /// Selects an option without raising OnValueChanged.
    void SetValueWithoutNotify(int index);
    /// The options; after changing them directly, call RefreshShownValue.
    std::vector<DropdownOption>& Options() { return options; }
    /// The options.
    const std::vector<DropdownOption>& Options() const { return options; }
    /// Adds options with these labels at the end.
    void AddOptions(const std::vector<std::string>& labels);
    /// Adds options at the end.
    void AddOptions(const std::vector<DropdownOption>& added);
    /// Removes every option; the selection goes back to 0 (without notification).
    void ClearOptions();
    /// Shows the selected option's label in the caption.
    void RefreshShownValue();

    /// The caption label, or null.
    Text* CaptionText() const { return captionText.Get(); }
    /// Sets the caption label.
    void SetCaptionText(Text* text);
    /// Height of one row of the open list, canvas units.
    float ItemHeight() const { return itemHeight; }
    /// Sets the row height.
    void SetItemHeight(float units) { itemHeight = units; }
    /// Tallest the open list gets before it scrolls, canvas units.
    float MaxListHeight() const { return maxListHeight; }
    /// Sets the tallest list height.
    void SetMaxListHeight(float units) { maxListHeight = units; }

    /// True while the list is open.
    bool IsExpanded() const { return static_cast<bool>(list); }
    /// Opens the list.
    void Show();
    /// Closes the list.
    void Hide();
    /// The open list's element, or null (tests and styling).
    GameObject* ListObject() const { return list.Get(); }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnDisable() override;

private:
    void Set(int index, bool notify);
    GameObject* BuildRow(GameObject& content, int index);

    std::vector<DropdownOption> options;
    Handle<Text> captionText;
    Handle<GameObject> list;
    Handle<GameObject> blocker;
    float itemHeight = 110.0f;
    float maxListHeight = 720.0f;
    int value = 0;
};

}  // namespace engine
