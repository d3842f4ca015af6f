/*
 * Keeps a selected index into a set of options and builds the open list on demand out of ordinary
 * interface objects. SetValue, SetValueWithoutNotify and a click on a row all pass through Set,
 * which clamps the index, updates the caption and may notify. Show puts a shade and a scrolling
 * panel under the root canvas, not under the dropdown itself, and keeps handles to both. Hide has
 * to destroy the two together, so disabling the dropdown calls it as well.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/default_controls.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_theme.h"
#include "engine/ui/vertical_layout_group.h"

namespace engine {

namespace {

constexpr float LIST_PADDING = 10.0f;
constexpr float LABEL_MARGIN = 36.0f;

}  // namespace

// With three options, 7 becomes 2 and -1 becomes 0. An empty list makes last -1, which std::clamp
// can't take as an upper bound, so 0 is used directly.
void Dropdown::Set(int index, bool notify) {
    int last = static_cast<int>(options.size()) - 1;
    int next = last < 0 ? 0 : std::clamp(index, 0, last);
    // The caption is rewritten even for an unchanged index, because the option's text may have
    // been edited. Listeners aren't called.
    if (next == value) {
        RefreshShownValue();
        return;
    }
    value = next;
    RefreshShownValue();
    if (notify) {
        OnValueChanged.Invoke(value);
    }
}

void Dropdown::SetValue(int index) {
    Set(index, true);
}

void Dropdown::SetValueWithoutNotify(int index) {
    Set(index, false);
}

void Dropdown::AddOptions(const std::vector<std::string>& labels) {
    for (const auto& label : labels) {
        options.push_back({label, nullptr});
    }
    // The index stays put, but if the list was empty, index 0 now names a real option and the
    // caption must show it.
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<DropdownOption>& added) {
    options.insert(options.end(), added.begin(), added.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (Text* caption = captionText.Get()) {
        // Options can be edited from outside, so the index may be past the end here. The caption
        // is then emptied and the index is left as it is.
        bool valid = value >= 0 && value < static_cast<int>(options.size());
        caption->SetText(valid ? options[static_cast<size_t>(value)].text : std::string());
    }
}

void Dropdown::SetCaptionText(Text* text) {
    captionText = text;
    RefreshShownValue();
}

GameObject* Dropdown::BuildRow(GameObject& content, int index) {
    // Decided once, while the row is built: the highlight and the check mark don't follow a
    // selection made while the list stays open.
    bool selected = index == value;
    Image* row = DefaultControls::CreateImage(
        &content, "Item " + std::to_string(index), {100.0f, itemHeight},
        selected ? UiTheme::HIGHLIGHT : Color(1, 1, 1, 0.04f), 16.0f);
    GameObject* object = &row->GetGameObject();
    object->AddComponent<LayoutElement>()->SetPreferredHeight(itemHeight);
    Text* label =
        DefaultControls::CreateText(object, "Label", options[static_cast<size_t>(index)].text);
    // 36 + 60 = 96 units are kept free beside the check mark, which is 60 wide and sits 24 in from
    // the right edge.
    label->GetRectTransform()->Stretch(LABEL_MARGIN, 0.0f, LABEL_MARGIN + 60.0f, 0.0f);
    label->SetAlignment(TextAlignment::MiddleLeft);
    label->SetWrapping(false);
    if (selected) {
        Text* check = DefaultControls::CreateText(object, "Check", "\u2713", UiTheme::FONT_SIZE,
                                                  {60.0f, itemHeight});
        check->GetRectTransform()->Place({1.0f, 0.5f}, {1.0f, 0.5f}, {-24.0f, 0.0f},
                                         {60.0f, itemHeight});
        check->SetBold(true);
    }
    auto* button = object->AddComponent<Button>();
    button->SetTargetGraphic(row);
    Handle<Dropdown> self(this);
    // The handle is looked up twice because SetValue runs listeners, and one of them may destroy
    // the dropdown before Hide is reached.
    button->OnClick.AddListener([self, index] {
        if (Dropdown* dropdown = self.Get()) {
            dropdown->SetValue(index);
        }
        if (Dropdown* dropdown = self.Get()) {
            dropdown->Hide();
        }
    });
    return object;
}

void Dropdown::Show() {
    auto* own = GetGameObject().GetComponent<RectTransform>();
    Canvas* canvas = own ? own->RootCanvas() : nullptr;
    // Checked before anything is created, so a second call can't overwrite the handles of a list
    // that is already open.
    if (IsExpanded() || !IsInteractable() || !canvas) {
        return;
    }
    GameObject& root = canvas->GetGameObject();
    Handle<Dropdown> self(this);

    // A shade over everything else: a press on it closes the list.
    Image* shade = DefaultControls::CreateImage(&root, "Dropdown Blocker", {}, UiTheme::SHADE);
    shade->GetRectTransform()->Stretch();
    shade->GetGameObject().AddComponent<Button>()->OnClick.AddListener([self] {
        if (Dropdown* dropdown = self.Get()) {
            dropdown->Hide();
        }
    });
    blocker = &shade->GetGameObject();

    // The list opens below the field, or above it when there is no room below.
    Rect field = own->CanvasRect();
    // Five rows of 110 plus 20 of padding make 570, which fits in the default 720. Seven rows make
    // 790, so the panel stops at 720 and the content scrolls.
    float contentHeight = static_cast<float>(options.size()) * itemHeight + 2.0f * LIST_PADDING;
    float height = std::min(contentHeight, maxListHeight);
    // field.y is the lower edge. A 570-unit list under a field at y 600 leaves 30 and opens below;
    // at y 500 it would reach -70, so it grows up from the field's top instead.
    bool below = field.y - height >= 0.0f;
    Image* panel = DefaultControls::CreatePanel(&root, "Dropdown List", {field.width, height});
    panel->GetRectTransform()->Place({0.0f, 0.0f}, {0.0f, below ? 1.0f : 0.0f},
                                     {field.x, below ? field.y : field.YMax()},
                                     {field.width, height});
    GameObject* object = &panel->GetGameObject();
    object->AddComponent<Mask>();
    list = object;

    GameObject* content = DefaultControls::CreateElement(object, "Content");
    auto* contentRect = content->GetComponent<RectTransform>();
    // Anchored and pivoted at the top edge, so a change of height extends the content downwards.
    contentRect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    contentRect->SetPivot({0.5f, 1.0f});
    contentRect->SetAnchoredPosition({0.0f, 0.0f});
    contentRect->SetSizeDelta({0.0f, contentHeight});
    auto* layout = content->AddComponent<VerticalLayoutGroup>();
    layout->SetPadding(RectOffset::All(LIST_PADDING));
    content->AddComponent<ContentSizeFitter>()->SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < static_cast<int>(options.size()); ++i) {
        BuildRow(*content, i);
    }
    auto* scroll = object->AddComponent<ScrollRect>();
    scroll->SetContent(contentRect);
    // Scrolls towards the selected row, where 1 is the top: of five options, index 0 gives 1,
    // index 1 gives 0.75 and index 4 gives 0. The size check keeps the divisor above zero.
    if (options.size() > 1) {
        scroll->SetVerticalNormalizedPosition(1.0f - static_cast<float>(value) /
                                                         static_cast<float>(options.size() - 1));
    }
}

void Dropdown::Hide() {
    if (GameObject* open = list.Get()) {
        GameObject::Destroy(open);
    }
    if (GameObject* shade = blocker.Get()) {
        GameObject::Destroy(shade);
    }
    // Resetting the handles makes IsExpanded false at once. Calling Hide on a closed list does
    // nothing.
    list.Reset();
    blocker.Reset();
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
    (void)eventData;
    if (IsInteractable()) {
        Show();
    }
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

}  // namespace engine
