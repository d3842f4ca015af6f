/*
 * Assembles the level editor as one scene: the mission field and audio, then a canvas with the
 * placed objects, path editor, palette, memory bar, action buttons and pop-ups. The order of the
 * steps matters, since later canvas children lie over earlier ones and some helpers need what
 * earlier ones made, as the shop needs the memory controller. EditorManager is created early so
 * that callbacks can refer to it, and gets its links to the other parts at the end. Buttons that
 * act on a scene object reach it through a handle checked on each click.
 */
#include "game/scenes/editor/editor_scene.h"

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/default_controls.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_theme.h"
#include "game/core/const.h"
#include "game/core/scene_change.h"
#include "game/editor/add_memory_panel.h"
#include "game/editor/editor_manager.h"
#include "game/editor/memory_controller.h"
#include "game/editor/ui_path_manager.h"
#include "game/presentation/game_audio.h"
#include "game/presentation/translatable.h"
#include "game/scenes/editor/control_panel_builder.h"
#include "game/scenes/editor/delete_panel.h"
#include "game/scenes/editor/editor_assets.h"
#include "game/scenes/editor/tutorial_builder.h"
#include "game/scenes/mission/mission_assets.h"
#include "game/scenes/mission/mission_field.h"
#include "game/scenes/start/screen_kit.h"
#include "game/scenes/templates/template_registry.h"

using engine::DefaultControls;
using engine::UiTheme;

namespace {

constexpr float BAR_HEIGHT = 230.0f;
constexpr float TOP_BUTTON_WIDTH = 280.0f;
constexpr float TOP_BUTTON_HEIGHT = 110.0f;
constexpr float PALETTE_SPACING = 18.0f;

void Translate(engine::GameObject& target, const std::string& key, const std::string& fallback) {
    auto* translatable = target.AddComponent<Translatable>();
    translatable->fallback = fallback;
    translatable->SetLabel(key);
}

// Anchors an element at a corner or edge point of its parent.
void Anchor(engine::GameObject* element, engine::Vec2 anchor, engine::Vec2 pivot,
            engine::Vec2 position) {
    auto* rect = element->GetComponent<engine::RectTransform>();
    // Both anchors get the same point, so the element keeps its own size instead of stretching
    // with the parent, and the position is measured from that point to the pivot.
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(pivot);
    rect->SetAnchoredPosition(position);
}

engine::Button* Button(engine::GameObject* parent, const std::string& name, const std::string& key,
                       const std::string& fallback, engine::Vec2 size) {
    engine::Button* button = DefaultControls::CreateButton(parent, name, fallback, size);
    // If the control has no child named Text, the button still works and keeps the untranslated
    // fallback at the default font size.
    if (engine::GameObject* caption = button->GetGameObject().Find("Text")) {
        Translate(*caption, key, fallback);
        if (auto* text = caption->GetComponent<engine::Text>()) {
            text->SetFontSize(36.0f);
        }
    }
    return button;
}

engine::Text* Label(engine::GameObject* parent, const std::string& name, const std::string& key,
                    const std::string& fallback, float fontSize, engine::Vec2 size) {
    engine::Text* text = DefaultControls::CreateText(parent, name, fallback, fontSize, size);
    text->SetRaycastTarget(false);
    // With an empty key no Translatable is added, and the text stays at the fallback.
    if (!key.empty()) {
        Translate(text->GetGameObject(), key, fallback);
    }
    return text;
}

// A notice panel with a text and a close button, hidden until shown.
engine::GameObject* Notice(engine::GameObject* canvas, const std::string& name,
                           const std::string& key, const std::string& fallback) {
    engine::GameObject* panel = ScreenKit::CreateModal(canvas, name, {860.0f, 460.0f}, 900.0f);
    // The card's parent is returned rather than the card, since it is the object that must be
    // activated to show the notice and that OK deactivates.
    engine::GameObject* shade = panel->Parent();
    engine::Text* text = Label(panel, "Text", key, fallback, 44.0f, {760.0f, 240.0f});
    text->GetGameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({0.0f, 70.0f});
    engine::Button* ok = Button(panel, "OK", "ok", "OK", {320.0f, 120.0f});
    ok->GetGameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({0.0f, -140.0f});
    engine::Handle<engine::GameObject> hide = shade;
    ok->OnClick.AddListener([hide] {
        if (engine::GameObject* s = hide.Get()) {
            s->SetActive(false);
        }
    });
    return shade;
}

// Builds the bar in the top left corner and links its slider, value text and add button to the
// controller. The add button gets no action here; BuildMemoryShop attaches it once the shop
// exists.
MemoryController* BuildMemoryBar(engine::GameObject* canvas) {
    engine::GameObject* bar = DefaultControls::CreateElement(canvas, "Memory", {420.0f, 170.0f});
    Anchor(bar, {0.0f, 1.0f}, {0.0f, 1.0f}, {24.0f, -24.0f});
    auto* memory = bar->AddComponent<MemoryController>();
    engine::Text* caption =
        Label(bar, "Caption", "editor_memory", "Memory", 34.0f, {300.0f, 50.0f});
    // Children hang from the bar's top left corner: the caption covers 0 to -50, the slider -62 to
    // -102 and the value -108 to -164, all inside the height of 170. The add button starts at x =
    // 316, just right of the 300 wide column.
    Anchor(&caption->GetGameObject(), {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f});
    caption->SetAlignment(engine::TextAlignment::MiddleLeft);
    engine::Slider* slider = DefaultControls::CreateSlider(bar, "Bar", {300.0f, 40.0f});
    Anchor(&slider->GetGameObject(), {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, -62.0f});
    slider->SetWholeNumbers(true);
    // The slider only displays a value, so input is turned off and its handle hidden.
    slider->SetInteractable(false);
    if (engine::GameObject* handle = slider->GetGameObject().Find("Handle Slide Area")) {
        handle->SetActive(false);
    }
    engine::Text* text = DefaultControls::CreateText(bar, "Value", "0/0", 38.0f, {300.0f, 56.0f});
    text->SetRaycastTarget(false);
    text->SetBold(true);
    Anchor(&text->GetGameObject(), {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, -108.0f});
    text->SetAlignment(engine::TextAlignment::MiddleLeft);
    engine::Button* add = DefaultControls::CreateButton(bar, "Add Memory", "+", {96.0f, 96.0f});
    Anchor(&add->GetGameObject(), {0.0f, 1.0f}, {0.0f, 1.0f}, {316.0f, -44.0f});
    memory->slider = slider;
    memory->textMemory = text;
    memory->buttonAddMemory = add;
    // The lookup relies on the child path that CreateSlider lays out; if it is not found,
    // sliderFillImage is not assigned here.
    if (engine::GameObject* fill = slider->GetGameObject().Find("Fill Area/Fill")) {
        memory->sliderFillImage = fill->GetComponent<engine::Image>();
    }
    return memory;
}

// Builds the shop and joins it to the memory bar in both directions: the shop gets the controller,
// and the controller gets the shop. Call it after BuildMemoryBar, because it reads buttonAddMemory
// to attach the opening action, and pass a non-null controller.
AddMemoryPanel* BuildMemoryShop(engine::GameObject* canvas, MemoryController* memory) {
    engine::GameObject* panel =
        ScreenKit::CreateModal(canvas, "Memory Shop", {900.0f, 900.0f}, 960.0f);
    engine::GameObject* shade = panel->Parent();
    // The component sits on the outer object, not the card, because the add button's callback
    // looks it up on the object it activates.
    auto* shop = shade->AddComponent<AddMemoryPanel>();
    engine::Text* title =
        Label(panel, "Title", "editor_add_memory", "Add memory", 60.0f, {800.0f, 90.0f});
    title->SetBold(true);
    title->GetGameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition(
        {0.0f, 360.0f});
    engine::Text* money = DefaultControls::CreateText(panel, "Money", "0", 44.0f, {800.0f, 70.0f});
    money->SetColor(ScreenKit::GOLD);
    money->SetRaycastTarget(false);
    money->GetGameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition(
        {0.0f, 270.0f});

    // The one card: a memory unit for the configured price.
    engine::GameObject* card =
        &DefaultControls::CreateImage(panel, "Card", {520.0f, 420.0f}, UiTheme::FIELD, 30.0f)
             ->GetGameObject();
    card->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0.0f, 0.0f});
    engine::Text* cardName =
        Label(card, "Name", "editor_memory_card", "1 memory unit", 40.0f, {480.0f, 70.0f});
    cardName->GetGameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition(
        {0.0f, 140.0f});
    engine::Text* price = DefaultControls::CreateText(card, "Price", "0", 72.0f, {480.0f, 110.0f});
    price->SetBold(true);
    price->SetColor(ScreenKit::GOLD);
    price->SetRaycastTarget(false);
    price->GetGameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition(
        {0.0f, 30.0f});
    engine::Button* buy = Button(card, "Buy", "editor_memory_buy", "Buy", {360.0f, 120.0f});
    buy->GetGameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition(
        {0.0f, -120.0f});
    engine::Button* close = Button(panel, "Close", "close", "Close", {360.0f, 110.0f});
    close->GetGameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition(
        {0.0f, -340.0f});
    engine::Handle<engine::GameObject> hide = shade;
    close->OnClick.AddListener([hide] {
        if (engine::GameObject* s = hide.Get()) {
            s->SetActive(false);
        }
    });

    shop->priceText = price;
    shop->moneyText = money;
    shop->buyButton = buy;
    shop->memoryController = memory;
    // Both notices are created after the shop, so they lie over it while it is open.
    shop->popupMemoryMax = Notice(canvas, "Memory Max Notice", "editor_memory_max",
                                  "This level has reached its memory ceiling.");
    shop->popupNoMoney =
        Notice(canvas, "No Money Notice", "editor_no_money", "You do not have enough credits.");
    memory->addMemoryPanel = shop;
    if (engine::Button* add = memory->buttonAddMemory.Get()) {
        engine::Handle<engine::GameObject> open = shade;
        add->OnClick.AddListener([open] {
            if (engine::GameObject* s = open.Get()) {
                s->SetActive(true);
                if (auto* panelShop = s->GetComponent<AddMemoryPanel>()) {
                    // Refreshed on each opening, since the amount may have changed while the shop
                    // was closed.
                    panelShop->RefreshMoney();
                }
            }
        });
    }
    return shop;
}

// Builds the path manager on a holder stretched over the canvas, and a separate toolbar. The
// toolbar is a child of the canvas, not of the holder, so it can be shown and hidden on its own
// through paths->toolbar.
UIPathManager* BuildPathEditor(engine::GameObject* canvas, const EditorTemplates& templates) {
    engine::GameObject* holder = DefaultControls::CreateElement(canvas, "Path Editor");
    holder->GetComponent<engine::RectTransform>()->Stretch();
    auto* paths = holder->AddComponent<UIPathManager>();
    paths->pathPointTemplate = &templates.PathPoint();
    paths->pathPointOriginTemplate = &templates.PathPointOrigin();

    // The tools, shown while a path is edited, above the palette.
    engine::GameObject* tools =
        &DefaultControls::CreatePanel(canvas, "Path Tools", {1040.0f, 150.0f})->GetGameObject();
    Anchor(tools, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, BAR_HEIGHT + 16.0f});
    // Measured from the centre of the 1040 wide panel, the three parts meet without overlap: Add
    // Point covers -490 to -110, the message -110 to 190, and Done 190 to 490.
    engine::Button* add =
        Button(tools, "Add Point", "editor_path_add", "Add point", {380.0f, 110.0f});
    add->GetGameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition(
        {-300.0f, 0.0f});
    engine::Button* done = Button(tools, "Done", "editor_path_done", "Done", {300.0f, 110.0f});
    done->GetGameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition(
        {340.0f, 0.0f});
    engine::Text* full =
        Label(tools, "Full", "editor_path_max", "No more points", 32.0f, {300.0f, 110.0f});
    full->SetColor(ScreenKit::ERROR_TEXT);
    full->GetGameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({40.0f, 0.0f});
    full->GetGameObject().SetActive(false);
    paths->panelMaxPositions = &full->GetGameObject();
    tools->SetActive(false);
    paths->toolbar = tools;

    engine::Handle<UIPathManager> owner = paths;
    add->OnClick.AddListener([owner] {
        if (UIPathManager* p = owner.Get()) {
            p->AddPathPoint();
        }
    });
    done->OnClick.AddListener([owner] {
        if (UIPathManager* p = owner.Get()) {
            p->Close();
        }
    });
    return paths;
}

}  // namespace

void EditorScene::Register(engine::World& world) {
    // The render system is looked up when the scene is built, not at registration, so it may be
    // added to the world in between. The lambda keeps a reference to world, which must therefore
    // outlive the registration.
    world.Scenes().RegisterScene(NAME, [&world](engine::SceneBuild& build) {
        auto* render = world.GetSystem<engine::RenderSystem>();
        Build(build, render != nullptr ? &render->Sprites() : nullptr);
    });
}

void EditorScene::Build(engine::SceneBuild& build, engine::SpriteCache* sprites) {
    engine::Scene& scene = build.GetScene();
    MissionField::Build(scene, sprites);
    GameAudio::AddAudioManager(scene);

    engine::GameObject* types = scene.CreateGameObject("Object Types", nullptr, false);
    // The manager is given the address of this component's object map at the end of Build, so this
    // object has to live as long as the manager uses the map.
    auto* mission = types->AddComponent<MissionAssets>();
    mission->Load(TemplateRegistry::Mission(), sprites);
    // A scene object owns the templates because the path manager and EditorManager are given their
    // addresses; a local owner would destroy them when Build returns.
    auto* assets = scene.CreateGameObject("Editor Templates")->AddComponent<EditorAssets>();
    assets->templates = std::make_unique<EditorTemplates>(sprites);
    const EditorTemplates& templates = *assets->templates;

    engine::GameObject* canvas = DefaultControls::CreateCanvas(scene, "Editor Canvas");
    auto* manager = canvas->AddComponent<EditorManager>();

    // Created first on the canvas, so the path editor, palette and pop-ups lie over the placed
    // objects.
    engine::GameObject* placed = DefaultControls::CreateElement(canvas, "Placed Objects");
    placed->GetComponent<engine::RectTransform>()->Stretch();
    UIPathManager* paths = BuildPathEditor(canvas, templates);

    // The palette along the bottom.
    engine::Image* bar = DefaultControls::CreatePanel(canvas, "Palette Bar", {1080.0f, BAR_HEIGHT});
    Anchor(&bar->GetGameObject(), {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f});
    // Replaces the single anchor point with the whole bottom edge. The width delta of 0 then makes
    // the bar as wide as the canvas, while BAR_HEIGHT stays its height; the pivot set by Anchor is
    // kept.
    bar->GetRectTransform()->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    bar->GetRectTransform()->SetSizeDelta({0.0f, BAR_HEIGHT});
    engine::GameObject* palette =
        DefaultControls::CreateElement(&bar->GetGameObject(), "Palette", {1040.0f, 200.0f});
    auto* row = palette->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(PALETTE_SPACING);
    row->SetChildAlignment(engine::TextAlignment::MiddleCenter);
    row->SetChildControl(false, false);

    MemoryController* memory = BuildMemoryBar(canvas);

    // Path, test flight and back, top right.
    engine::GameObject* actions =
        DefaultControls::CreateElement(canvas, "Actions", {TOP_BUTTON_WIDTH, 4 * 130.0f});
    // The column holds four slots of 130: three for the buttons made here, each 110 high with a
    // gap of 20, and the last for the delete button.
    Anchor(actions, {1.0f, 1.0f}, {1.0f, 1.0f}, {-24.0f, -24.0f});
    // The order is tied to the listeners below: 0 saves the level, 1 opens the path editor, 2
    // loads the main scene. Each fallback also serves as the button's object name.
    const char* keys[] = {"editor_test_flight", "editor_path", "editor_back"};
    const char* fallbacks[] = {"Test flight", "Path", "Back"};
    engine::Button* buttons[3];
    for (int i = 0; i < 3; ++i) {
        buttons[i] = Button(actions, fallbacks[i], keys[i], fallbacks[i],
                            {TOP_BUTTON_WIDTH, TOP_BUTTON_HEIGHT});
        Anchor(&buttons[i]->GetGameObject(), {0.5f, 1.0f}, {0.5f, 1.0f},
               {0.0f, -130.0f * static_cast<float>(i)});
    }
    engine::Handle<EditorManager> owner = manager;
    buttons[0]->OnClick.AddListener([owner] {
        if (EditorManager* m = owner.Get()) {
            m->SaveLevelData();
        }
    });
    engine::Handle<UIPathManager> pathOwner = paths;
    buttons[1]->OnClick.AddListener([pathOwner] {
        if (UIPathManager* p = pathOwner.Get()) {
            p->Open();
        }
    });
    buttons[2]->OnClick.AddListener([] { SceneChange::LoadScene(Const::Scene::Main); });
    // Index 3 is the first free slot, at y = -390. Another button in the loop above means raising
    // this index and the height of the column.
    DeletePanel::Build(canvas, actions, 3, 130.0f, manager);

    ControlPanelBuilder::Build(canvas, *manager);

    AddMemoryPanel* shop = BuildMemoryShop(canvas, memory);
    (void)shop;
    engine::GameObject* unpublishFailed =
        Notice(canvas, "Unpublish Failed Notice", "editor_unpublish_failed",
               "The level could not be withdrawn. Check your connection and try again.");

    // Last, so that it lies over everything it explains.
    TutorialBuilder::Build(canvas, {&bar->GetGameObject(), &memory->GetGameObject(), actions,
                                    &buttons[0]->GetGameObject()});

    // Set last, when the objects they refer to exist. For the templates and the object map only
    // addresses are handed over; ownership stays with EditorAssets and MissionAssets.
    manager->objectsContainer = palette;
    manager->placedObjectsWrapper = placed;
    manager->editorObject = &templates.EditorObject();
    manager->laserTemplate = &templates.Laser();
    manager->pathManager = paths;
    manager->memoryController = memory;
    manager->objectsMap = &mission->ObjectsMap();
    manager->panelUnpublishFailed = unpublishFailed;
}
