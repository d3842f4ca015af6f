/*
 * Defines how the editor's template objects are built: an editable placed object, a laser line,
 * and a path point with or without a delete button. The constructor hands each template a builder
 * that fills the given root with components and children. The object and point builders also store
 * the children in fields of the main component, so that its code can reach them without searching.
 * Parts that depend on the object's state, such as the outline, the cone and the action buttons,
 * start inactive.
 */
#include "game/scenes/editor/editor_templates.h"

#include <string>

#include "engine/core/color.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_cache.h"
#include "engine/ui/button.h"
#include "engine/ui/default_controls.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_theme.h"
#include "game/editor/editor_object.h"
#include "game/editor/line_renderer_shader_helper.h"
#include "game/editor/path_point.h"

using engine::DefaultControls;
using engine::UiTheme;

namespace {

constexpr float BUTTON_SIZE = 64.0f;
constexpr engine::Color BUTTON_FACE{0.102f, 0.133f, 0.251f, 0.92f};
constexpr engine::Color REMOVE_FACE{0.78f, 0.22f, 0.24f, 0.95f};
constexpr engine::Color SELECTED_RING{1.0f, 0.86f, 0.35f, 1.0f};
constexpr engine::Color POINT_FACE{0.298f, 0.553f, 1.0f, 0.9f};
constexpr engine::Color ORIGIN_FACE{1.0f, 0.82f, 0.35f, 0.95f};

engine::Image* Picture(engine::GameObject* parent, const std::string& name,
                       engine::SpriteCache* sprites, const std::string& file, engine::Vec2 size) {
    engine::Image* image = DefaultControls::CreateImage(parent, name, size, engine::Color::White());
    // Without a cache the image is still created, only with no sprite, so the fields that point to
    // it are set either way.
    if (sprites != nullptr) {
        image->SetSprite(sprites->Load("sprites/" + file));
    }
    image->SetPreserveAspect(true);
    // Off by default so that decoration does not take presses; BuildEditorObject turns it on again
    // for the icon.
    image->SetRaycastTarget(false);
    return image;
}

// A small round action button; its click runs `action` on the editor object.
engine::Button* ActionButton(engine::GameObject* wrapper, const std::string& name,
                             const std::string& glyph, engine::Color face, engine::Vec2 at,
                             engine::Handle<EditorObject> owner, void (EditorObject::*action)()) {
    engine::Button* button =
        DefaultControls::CreateButton(wrapper, name, glyph, {BUTTON_SIZE, BUTTON_SIZE});
    button->GetGameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition(at);
    if (auto* image = button->GetGameObject().GetComponent<engine::Image>()) {
        image->SetColor(face);
        image->SetCornerRadius(BUTTON_SIZE * 0.5f);
    }
    if (engine::GameObject* caption = button->GetGameObject().Find("Text")) {
        if (auto* text = caption->GetComponent<engine::Text>()) {
            text->SetFontSize(36.0f);
        }
    }
    // The member pointer lets one helper serve Remove, Rotate and Edit. The handle is checked at
    // click time, so a destroyed object is not called.
    button->OnClick.AddListener([owner, action] {
        if (EditorObject* obj = owner.Get()) {
            (obj->*action)();
        }
    });
    return button;
}

// Parts that must turn with the object hang under the icon, while the outline, angle badge, name
// and buttons hang under the root and stay upright when the icon turns.
void BuildEditorObject(engine::GameObject& root, engine::SpriteCache* sprites) {
    const float size = EditorTemplates::OBJECT_SIZE;
    root.AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {}, {size, size});
    auto* obj = root.AddComponent<EditorObject>();

    engine::Image* icon = Picture(&root, "Icon", sprites, "asteroid.svg", {size, size});
    icon->SetRaycastTarget(true);  // the icon takes the presses and drags of its object
    obj->image = icon;

    // The sentinel's cone spreads below it, as on the field, and turns with the icon.
    engine::Image* cone = Picture(&icon->GetGameObject(), "Cone", sprites, "view-cone.svg",
                                  {size * 1.6f, size * 2.6f});
    auto* coneRect = cone->GetGameObject().GetComponent<engine::RectTransform>();
    // With the pivot at its top centre, the cone extends downwards from a point 0.2 of the size
    // below the icon's centre.
    coneRect->SetPivot({0.5f, 1.0f});
    coneRect->SetAnchoredPosition({0.0f, -size * 0.2f});
    cone->GetGameObject().SetSiblingIndex(0);
    cone->GetGameObject().SetActive(false);
    obj->coneView = cone;

    engine::Image* arrow =
        Picture(&icon->GetGameObject(), "Arrow", sprites, "arrow.svg", {size * 0.3f, size * 0.3f});
    // Centred 0.62 of the size to the right and 0.3 wide, the arrow spans 0.47 to 0.77 and so just
    // overlaps the icon's edge at 0.5.
    arrow->GetGameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition(
        {size * 0.62f, 0.0f});
    arrow->GetGameObject().SetActive(false);
    obj->imageArrow = arrow;

    // The extra 16 units put the ring 8 outside the icon on each side, and half the side length as
    // radius makes it round.
    engine::Image* ring = DefaultControls::CreateImage(
        &root, "Outline", {size + 16.0f, size + 16.0f}, SELECTED_RING, (size + 16.0f) * 0.5f);
    ring->SetOutlineWidth(5.0f);
    ring->SetRaycastTarget(false);
    ring->GetGameObject().SetActive(false);
    obj->outline = ring;

    engine::Image* degrees =
        DefaultControls::CreateImage(&root, "Degrees", {130.0f, 60.0f}, BUTTON_FACE, 30.0f);
    degrees->SetRaycastTarget(false);
    degrees->GetGameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition(
        {0.0f, size * 0.5f + 40.0f});
    engine::Text* degreesText = DefaultControls::CreateText(&degrees->GetGameObject(), "Text",
                                                            "0\u00B0", 36.0f, {130.0f, 60.0f});
    degreesText->SetRaycastTarget(false);
    degrees->GetGameObject().SetActive(false);
    obj->imageDegrees = degrees;
    obj->textDegrees = degreesText;

    engine::Text* name =
        DefaultControls::CreateText(&root, "Name", "", 30.0f, {size + 60.0f, 44.0f});
    name->SetRaycastTarget(false);
    name->GetGameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition(
        {0.0f, -size * 0.5f - 10.0f});
    obj->textName = name;
    obj->textNamePosition = {0.0f, -size * 0.5f - 14.0f, 0.0f};

    // In index order: remove (0), rotate (1), edit (2).
    engine::GameObject* wrapper = DefaultControls::CreateElement(&root, "Buttons", {size, size});
    // Each button is centred 12 units outside a corner of the icon in both directions: Remove top
    // right, Rotate top left, Edit bottom right.
    const float edge = size * 0.5f + 12.0f;
    engine::Handle<EditorObject> owner = obj;
    // Creation order gives the child index, so keep it and add further buttons after Edit.
    ActionButton(wrapper, "Remove", "\u2715", REMOVE_FACE, {edge, edge}, owner,
                 &EditorObject::Remove);
    ActionButton(wrapper, "Rotate", "\u21BB", BUTTON_FACE, {-edge, edge}, owner,
                 &EditorObject::Rotate);
    ActionButton(wrapper, "Edit", "\u270E", BUTTON_FACE, {edge, -edge}, owner, &EditorObject::Edit);
    wrapper->SetActive(false);
    obj->buttonsWrapper = wrapper;
}

void BuildLaser(engine::GameObject& root) {
    auto* line = root.AddComponent<engine::LineRenderer>();
    line->SetWidth(EditorTemplates::LASER_WIDTH);
    // Two points make one straight beam; their positions are not set here and are left to the code
    // that uses the line.
    line->SetPositionCount(2);
    root.AddComponent<LineRendererShaderHelper>();
}

// Both kinds of point share this builder. An origin differs in its colours and in isOrigin, and
// gets no delete button; deleteButton is then not assigned here, so code using it must allow for
// that.
void BuildPathPoint(engine::GameObject& root, bool origin) {
    const float size = EditorTemplates::POINT_SIZE;
    root.AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {}, {size, size});
    auto* point = root.AddComponent<PathPoint>();
    engine::Image* face = DefaultControls::CreateImage(
        &root, "Face", {size, size}, origin ? ORIGIN_FACE : POINT_FACE, size * 0.5f);
    (void)face;
    engine::Text* index = DefaultControls::CreateText(&root, "Index", "0", 36.0f, {size, size});
    index->SetBold(true);
    index->SetColor(origin ? UiTheme::BACKGROUND : UiTheme::TEXT);
    index->SetRaycastTarget(false);
    point->indexText = index;
    point->isOrigin = origin;
    if (!origin) {
        engine::Button* remove =
            DefaultControls::CreateButton(&root, "Delete", "\u2715", {44.0f, 44.0f});
        // The 44 wide button is centred 10 units outside the top right corner, so it overlaps the
        // point's square by only 12 units each way.
        remove->GetGameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition(
            {size * 0.5f + 10.0f, size * 0.5f + 10.0f});
        if (auto* image = remove->GetGameObject().GetComponent<engine::Image>()) {
            image->SetColor(REMOVE_FACE);
            image->SetCornerRadius(22.0f);
        }
        if (engine::GameObject* caption = remove->GetGameObject().Find("Text")) {
            if (auto* text = caption->GetComponent<engine::Text>()) {
                text->SetFontSize(26.0f);
            }
        }
        engine::Handle<PathPoint> owner = point;
        remove->OnClick.AddListener([owner] {
            if (PathPoint* p = owner.Get()) {
                p->Remove();
            }
        });
        point->deleteButton = &remove->GetGameObject();
    }
}

}  // namespace

// Only the object's builder loads art, so only it captures sprites. That pointer is not owned and
// must be valid whenever the builder runs; null is allowed, since Picture checks it. The two path
// point templates differ only in the flag passed to BuildPathPoint.
EditorTemplates::EditorTemplates(engine::SpriteCache* sprites)
    : editorObject("Editor Object",
                   [sprites](engine::GameObject& root) { BuildEditorObject(root, sprites); }),
      laser("Laser", [](engine::GameObject& root) { BuildLaser(root); }),
      pathPoint("Path Point", [](engine::GameObject& root) { BuildPathPoint(root, false); }),
      pathPointOrigin("Path Point Origin",
                      [](engine::GameObject& root) { BuildPathPoint(root, true); }) {}
