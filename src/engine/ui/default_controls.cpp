/*
 * Assembles widgets from plain elements, images and texts. Each builder first creates the object
 * and its children, then adds the behaviour component and hands it pointers to those parts.
 * Creation order matters, because children draw in hierarchy order and later ones cover earlier
 * ones. Parts that are decoration have hit-testing switched off, so the pointer reaches the
 * graphic that stands for the widget. Elements start centred at a fixed size, and builders that
 * need another placement override it afterwards.
 */
#include "engine/ui/default_controls.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/vertical_layout_group.h"

namespace engine {

namespace {

// A child element filling its parent inside margins.
GameObject* CreateStretched(GameObject* parent, const std::string& name, float left, float bottom,
                            float right, float top) {
    // Created with the default centred placement, which Stretch then replaces. The margins go in
    // the order left, bottom, right, top.
    GameObject* element = DefaultControls::CreateElement(parent, name);
    element->GetComponent<RectTransform>()->Stretch(left, bottom, right, top);
    return element;
}

// A label filling its parent inside margins.
Text* CreateStretchedText(GameObject* parent, const std::string& name, const std::string& value,
                          float fontSize, TextAlignment alignment, RectOffset margins) {
    // The empty size is only a placeholder, since Stretch on the next line takes the size from the
    // parent and the margins.
    Text* text = DefaultControls::CreateText(parent, name, value, fontSize, {}, alignment);
    text->GetRectTransform()->Stretch(margins.left, margins.bottom, margins.right, margins.top);
    return text;
}

// A rounded ring over the whole of `parent`.
void AddRim(GameObject* parent, Color color, float radius) {
    auto* rim = CreateStretched(parent, "Rim", 0, 0, 0, 0)->AddComponent<Image>();
    rim->SetColor(color);
    rim->SetCornerRadius(radius);
    rim->SetOutlineWidth(UiTheme::OUTLINE);
    // The rim covers its parent completely, so as a hit target it would take every pointer hit
    // meant for the graphic beneath.
    rim->SetRaycastTarget(false);
}

// The dark rounded well of a text field or drop-down list, with its rim.
Image* CreateWell(GameObject* parent, const std::string& name, Vec2 size) {
    Image* well =
        DefaultControls::CreateImage(parent, name, size, UiTheme::FIELD, UiTheme::FIELD_RADIUS);
    // Added right after the well itself, so the captions, arrows and text areas that callers
    // create later draw above the rim.
    AddRim(&well->GetGameObject(), UiTheme::FIELD_OUTLINE, UiTheme::FIELD_RADIUS);
    return well;
}

}  // namespace

GameObject* DefaultControls::CreateCanvas(Scene& scene, const std::string& name, int sortingOrder) {
    GameObject* root = scene.CreateGameObject(name);
    // No RectTransform is added here: a canvas takes its size from the output through
    // Canvas::CanvasRect().
    root->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
    return root;
}

GameObject* DefaultControls::CreateElement(GameObject* parent, const std::string& name, Vec2 size) {
    // The new object joins its parent's scene, so the parent must not be null; the other widget
    // builders inherit this through their calls.
    GameObject* element = parent->GetScene().CreateGameObject(name, parent);
    element->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    return element;
}

Image* DefaultControls::CreateImage(GameObject* parent, const std::string& name, Vec2 size,
                                    Color color, float cornerRadius) {
    auto* image = CreateElement(parent, name, size)->AddComponent<Image>();
    image->SetColor(color);
    image->SetCornerRadius(cornerRadius);
    return image;
}

Image* DefaultControls::CreatePanel(GameObject* parent, const std::string& name, Vec2 size) {
    // The returned image is the fill. Recolouring it leaves the rim as it is, because the rim is a
    // separate child with its own colour.
    Image* panel = CreateImage(parent, name, size, UiTheme::PANEL, UiTheme::PANEL_RADIUS);
    AddRim(&panel->GetGameObject(), UiTheme::PANEL_OUTLINE, UiTheme::PANEL_RADIUS);
    return panel;
}

Text* DefaultControls::CreateText(GameObject* parent, const std::string& name,
                                  const std::string& value, float fontSize, Vec2 size,
                                  TextAlignment alignment) {
    auto* text = CreateElement(parent, name, size)->AddComponent<Text>();
    text->SetText(value);
    text->SetFontSize(fontSize);
    text->SetAlignment(alignment);
    text->SetColor(UiTheme::TEXT);
    // Labels let hits pass to what lies behind, such as a button's background; CreateToggle turns
    // this back on for its caption.
    text->SetRaycastTarget(false);
    return text;
}

Button* DefaultControls::CreateButton(GameObject* parent, const std::string& name,
                                      const std::string& label, Vec2 size) {
    Image* background = CreateImage(parent, name, size, UiTheme::ACCENT, UiTheme::BUTTON_RADIUS);
    GameObject* object = &background->GetGameObject();
    Text* text = CreateStretchedText(object, "Text", label, UiTheme::FONT_SIZE,
                                     TextAlignment::MiddleCenter, RectOffset::All(16.0f));
    text->SetBold(true);
    // The Button sits on the same object as the background image, so a hit on the background is
    // reported for the object that handles the click.
    auto* button = object->AddComponent<Button>();
    button->SetTargetGraphic(background);
    return button;
}

Slider* DefaultControls::CreateSlider(GameObject* parent, const std::string& name, Vec2 size) {
    GameObject* object = CreateElement(parent, name, size);
    // The track takes 40% of the height and is centred by equal insets: a height of 64 gives a
    // 25.6 track with 19.2 above and below, and half the track as corner radius rounds its ends
    // fully.
    float track = size.y * 0.4f;
    float inset = (size.y - track) * 0.5f;
    auto* background =
        CreateStretched(object, "Background", 0, inset, 0, inset)->AddComponent<Image>();
    background->SetColor(UiTheme::TRACK);
    background->SetCornerRadius(track * 0.5f);
    // Has the same insets as the background, so the fill inside it lines up with the track. It
    // comes after the background to draw over it, and before the handle to stay under it.
    GameObject* fillArea = CreateStretched(object, "Fill Area", 0, inset, 0, inset);
    auto* fill = CreateStretched(fillArea, "Fill", 0, 0, 0, 0)->AddComponent<Image>();
    fill->SetColor(UiTheme::ACCENT);
    fill->SetCornerRadius(track * 0.5f);
    // Inset by half a handle on each side, so a handle centred on either end of the area stays
    // within the slider: 32 units for a height of 64.
    GameObject* slideArea =
        CreateStretched(object, "Handle Slide Area", size.y * 0.5f, 0, size.y * 0.5f, 0);
    GameObject* handleObject = CreateStretched(slideArea, "Handle", 0, 0, 0, 0);
    auto* handle = handleObject->AddComponent<Image>();
    handle->SetColor(UiTheme::HANDLE);
    handle->SetCornerRadius(size.y * 0.5f);
    auto* handleRect = handleObject->GetComponent<RectTransform>();
    // Must follow the stretching, which sets the size itself. The height keeps following the area,
    // while the width becomes size.y once both horizontal anchors meet at one point, which makes
    // the handle round with its radius of size.y / 2.
    handleRect->SetSizeDelta({size.y, 0.0f});
    auto* slider = object->AddComponent<Slider>();
    slider->SetTargetGraphic(handle);
    slider->SetFillRect(fill->GetRectTransform());
    slider->SetHandleRect(handleRect);
    return slider;
}

Toggle* DefaultControls::CreateToggle(GameObject* parent, const std::string& name,
                                      const std::string& label, Vec2 size) {
    GameObject* object = CreateElement(parent, name, size);
    // The box is 80% of the row's height: a row of 96 gives 76.8, and the caption then starts at
    // 76.8 + 28 = 104.8.
    float box = size.y * 0.8f;
    Image* background = CreateImage(object, "Background", {box, box}, UiTheme::TRACK, 16.0f);
    // Moves the box from the centre to the middle of the row's left edge.
    background->GetRectTransform()->Place({0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {box, box});
    Image* check =
        CreateImage(&background->GetGameObject(), "Checkmark", {box, box}, UiTheme::ACCENT, 16.0f);
    // Replaces the fixed size given above, so the check fills the box and follows it if it is
    // resized.
    check->GetRectTransform()->Stretch();
    // The check covers the whole box, so hits must pass through it to the background.
    check->SetRaycastTarget(false);
    // A child of the check image, so it draws on top of it and is skipped along with it when that
    // object is inactive.
    Text* mark = CreateStretchedText(&check->GetGameObject(), "Mark", "\u2713", box * 0.7f,
                                     TextAlignment::MiddleCenter, {});
    mark->SetBold(true);
    Text* caption = CreateStretchedText(object, "Label", label, UiTheme::FONT_SIZE,
                                        TextAlignment::MiddleLeft, {box + 28.0f, 0.0f, 0.0f, 0.0f});
    caption->SetRaycastTarget(true);  // the whole row takes the click
    auto* toggle = object->AddComponent<Toggle>();
    toggle->SetTargetGraphic(background);
    toggle->SetCheckGraphic(check);
    return toggle;
}

Dropdown* DefaultControls::CreateDropdown(GameObject* parent, const std::string& name,
                                          const std::vector<std::string>& options, Vec2 size) {
    Image* well = CreateWell(parent, name, size);
    GameObject* object = &well->GetGameObject();
    Text* caption = CreateStretchedText(object, "Label", "", UiTheme::FONT_SIZE,
                                        TextAlignment::MiddleLeft, {32.0f, 100.0f, 0.0f, 0.0f});
    // Keeps a long option from breaking onto a second line in the fixed-height well.
    caption->SetWrapping(false);
    Text* arrow = CreateText(object, "Arrow", "\u25BC", 36.0f, {64.0f, 64.0f});
    // Anchored to the middle of the right edge and shifted 28 units inwards, so the arrow keeps
    // its distance from the edge at any width.
    arrow->GetRectTransform()->Place({1.0f, 0.5f}, {1.0f, 0.5f}, {-28.0f, 0.0f}, {64.0f, 64.0f});
    arrow->SetColor(UiTheme::TEXT_MUTED);
    auto* dropdown = object->AddComponent<Dropdown>();
    dropdown->SetTargetGraphic(well);
    dropdown->SetCaptionText(caption);
    dropdown->AddOptions(options);
    return dropdown;
}

InputField* DefaultControls::CreateInputField(GameObject* parent, const std::string& name,
                                              const std::string& placeholder, Vec2 size) {
    Image* well = CreateWell(parent, name, size);
    GameObject* object = &well->GetGameObject();
    GameObject* area = CreateStretched(object, "Text Area", 32.0f, 8.0f, 32.0f, 8.0f);
    // Clips the text to the area inside the well's margins: 576 x 104 units for the default 640 x
    // 120. Text that does not wrap would otherwise run over the rim.
    area->AddComponent<Mask>();
    // Created before the typed text, so the text draws above the placeholder; both fill the same
    // area and so start at the same left edge.
    Text* hint = CreateStretchedText(area, "Placeholder", placeholder, UiTheme::FONT_SIZE,
                                     TextAlignment::MiddleLeft, {});
    hint->SetColor(UiTheme::PLACEHOLDER);
    hint->SetWrapping(false);
    Text* text =
        CreateStretchedText(area, "Text", "", UiTheme::FONT_SIZE, TextAlignment::MiddleLeft, {});
    text->SetWrapping(false);
    // A child of the text, so it moves with it and is clipped by the same mask.
    Image* caret = CreateImage(&text->GetGameObject(), "Caret", {4.0f, 48.0f}, UiTheme::ACCENT);
    caret->SetRaycastTarget(false);
    // Starts hidden: DrawTree skips disabled graphics, so the caret shows only once its image is
    // enabled.
    caret->SetEnabled(false);
    auto* field = object->AddComponent<InputField>();
    field->SetTargetGraphic(well);
    field->SetTextComponent(text);
    field->SetPlaceholder(hint);
    field->SetCaret(caret);
    return field;
}

ScrollRect* DefaultControls::CreateScrollView(GameObject* parent, const std::string& name,
                                              Vec2 size) {
    Image* panel = CreatePanel(parent, name, size);
    GameObject* object = &panel->GetGameObject();
    // The inset keeps scrolled rows off the panel's rim, which was created earlier and would be
    // painted over.
    GameObject* viewport = CreateStretched(object, "Viewport", 12.0f, 12.0f, 12.0f, 12.0f);
    viewport->AddComponent<Mask>();
    GameObject* content = CreateElement(viewport, "Content");
    auto* contentRect = content->GetComponent<RectTransform>();
    // Anchors the content to the full top edge of the viewport. With the pivot also at the top, a
    // growing height extends downwards and the first row stays in place.
    contentRect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    contentRect->SetPivot({0.5f, 1.0f});
    contentRect->SetAnchoredPosition({0.0f, 0.0f});
    // A zero width difference makes the content as wide as the viewport; the zero height is just a
    // start until the fitter sets it.
    contentRect->SetSizeDelta({0.0f, 0.0f});
    auto* layout = content->AddComponent<VerticalLayoutGroup>();
    layout->SetPadding(RectOffset::All(12.0f));
    layout->SetSpacing(12.0f);
    // Only the height is fitted, leaving the width to the anchors. Three rows of 100 need 12 + 100
    // + 12 + 100 + 12 + 100 + 12 = 348 units. On each layout pass the fitter sets this before the
    // group places the rows.
    content->AddComponent<ContentSizeFitter>()->SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    // The ScrollRect goes on the outer panel and gets both rectangles: the viewport as the fixed
    // window and the content as the part that moves.
    auto* scroll = object->AddComponent<ScrollRect>();
    scroll->SetViewport(viewport->GetComponent<RectTransform>());
    scroll->SetContent(contentRect);
    return scroll;
}

}  // namespace engine
