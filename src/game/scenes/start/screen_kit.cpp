/*
 * Supplies the common building blocks of the game's screens: backdrops, pictures, labels, buttons,
 * fields, modal cards, confirmations and the loader. The larger pieces are made from the smaller
 * ones, so a change to CreateButton or CreateModal also reaches the confirmations. Labels,
 * captions and placeholders are created with their fallback text and then given a Translatable
 * that holds the key. Modal cards and the loader are returned inactive, and the caller decides
 * when they appear.
 */
#include "game/scenes/start/screen_kit.h"

#include <exception>

#include "engine/app/application.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/default_controls.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_theme.h"
#include "game/presentation/game_audio.h"
#include "game/presentation/popup_confirmation.h"
#include "game/presentation/translatable.h"
#include "game/presentation/ui_loader.h"

using engine::DefaultControls;
using engine::UiTheme;

namespace {

/// Shows `key`'s text on the text of `target`, and `fallback` until the texts are downloaded.
void Translate(engine::GameObject& target, const std::string& key, const std::string& fallback) {
    // The fallback is stored before the key is set, so it is already in place when SetLabel runs.
    auto* translatable = target.AddComponent<Translatable>();
    translatable->fallback = fallback;
    translatable->SetLabel(key);
}

}  // namespace

engine::GameObject* ScreenKit::CreateMenuScene(engine::Scene& scene,
                                               const std::string& canvasName) {
    // A menu scene needs its own camera, and the theme colour is what it clears to wherever the
    // canvas leaves a gap.
    scene.CreateGameObject("Main Camera")
        ->AddComponent<engine::Camera>()
        ->SetBackgroundColor(UiTheme::BACKGROUND);
    GameAudio::AddAudioManager(scene);
    GameAudio::AddMusicPlayer(scene);
    return CreateScreen(scene, canvasName);
}

engine::GameObject* ScreenKit::CreateScreen(engine::Scene& scene, const std::string& name) {
    engine::GameObject* canvas = DefaultControls::CreateCanvas(scene, name);
    DefaultControls::CreateImage(canvas, "Backdrop", {}, UiTheme::BACKGROUND)
        ->GetRectTransform()
        ->Stretch();
    // If the star picture cannot be loaded, CreatePicture returns a transparent image, and the
    // plain backdrop is what remains visible.
    engine::Image* stars = CreatePicture(canvas, "Starfield", "sprites/starfield.svg", {});
    stars->GetRectTransform()->Stretch();
    stars->SetRaycastTarget(false);
    stars->SetPreserveAspect(false);  // the sky fills the whole screen
    return canvas;
}

engine::Image* ScreenKit::CreatePicture(engine::GameObject* parent, const std::string& name,
                                        const std::string& file, engine::Vec2 size) {
    engine::Image* picture =
        DefaultControls::CreateImage(parent, name, size, engine::Color::White());
    picture->SetRaycastTarget(false);
    picture->SetPreserveAspect(true);
    // The sprite cache belongs to the render system of the parent's world, so the parent must
    // already be part of a scene.
    auto* render = parent->GetScene().GetWorld().GetSystem<engine::RenderSystem>();
    if (render == nullptr) {
        picture->SetColor({1.0f, 1.0f, 1.0f, 0.0f});  // no renderer: nothing to show
        return picture;
    }
    // A picture that fails to load must not stop the screen from being built. The error is logged
    // and the image made transparent, since without a sprite it could show as a white block; the
    // caller still gets a usable object.
    try {
        picture->SetSprite(render->Sprites().Load(file));
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(e.what());
        picture->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    }
    return picture;
}

// Anchors the element to the middle of its parent's top edge, with the pivot at its own centre.
// The distance is therefore to the centre: an element 130 high placed at 450 covers 385 to 515. It
// is negated because y grows upwards.
void ScreenKit::PlaceFromTop(engine::GameObject* element, float x, float fromTop) {
    auto* rt = element->GetComponent<engine::RectTransform>();
    rt->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchoredPosition({x, -fromTop});
}

// The counterpart for the bottom edge, where the distance already points upwards and keeps its
// sign. It too is measured to the element's centre.
void ScreenKit::PlaceFromBottom(engine::GameObject* element, float x, float fromBottom) {
    auto* rt = element->GetComponent<engine::RectTransform>();
    rt->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchoredPosition({x, fromBottom});
}

engine::Text* ScreenKit::CreateLabel(engine::GameObject* parent, const std::string& name,
                                     const std::string& key, const std::string& fallback,
                                     float fontSize, engine::Vec2 size, float fromTop) {
    engine::Text* label = CreateText(parent, name, fallback, fontSize, size, fromTop);
    // The fallback is passed on again because the Translatable keeps its own copy to show while
    // the key has no text.
    Translate(label->GetGameObject(), key, fallback);
    return label;
}

engine::Text* ScreenKit::CreateText(engine::GameObject* parent, const std::string& name,
                                    const std::string& text, float fontSize, engine::Vec2 size,
                                    float fromTop) {
    engine::Text* label = DefaultControls::CreateText(parent, name, text, fontSize, size);
    label->SetRaycastTarget(false);
    // Long translations shrink to fit rather than run past the element.
    label->SetShrinkToFit();
    // Text is centred horizontally; a caller that wants it elsewhere has to place it again
    // afterwards.
    PlaceFromTop(&label->GetGameObject(), 0.0f, fromTop);
    return label;
}

engine::Button* ScreenKit::CreateButton(engine::GameObject* parent, const std::string& name,
                                        const std::string& key, const std::string& fallback,
                                        engine::Vec2 size, float fromTop) {
    engine::Button* button = DefaultControls::CreateButton(parent, name, fallback, size);
    PlaceFromTop(&button->GetGameObject(), 0.0f, fromTop);
    // The caption is a child named "Text", and the translation goes on that child, not on the
    // button. The key therefore has no effect if the child is renamed.
    if (auto* caption = button->GetGameObject().Find("Text")) {
        caption->GetComponent<engine::Text>()->SetShrinkToFit();
        Translate(*caption, key, fallback);
    }
    GameAudio::AddClickSound(*button);
    return button;
}

engine::Button* ScreenKit::CreateLinkButton(engine::GameObject* parent, const std::string& name,
                                            const std::string& key, const std::string& fallback,
                                            engine::Vec2 size, float fromTop) {
    engine::Button* button = CreateButton(parent, name, key, fallback, size, fromTop);
    if (auto* face = button->GetGameObject().GetComponent<engine::Image>()) {
        // Only the colour changes. The button keeps its image, size, click sound and translated
        // caption from CreateButton.
        face->SetColor({1.0f, 1.0f, 1.0f, 0.0f});  // no face, only the caption
    }
    if (auto* caption = button->GetGameObject().Find("Text")) {
        if (auto* text = caption->GetComponent<engine::Text>()) {
            text->SetColor(UiTheme::ACCENT);
            text->SetBold(false);
        }
    }
    return button;
}

engine::InputField* ScreenKit::CreateField(engine::GameObject* parent, const std::string& name,
                                           const std::string& key, const std::string& fallback,
                                           engine::InputField::ContentType type, float fromTop) {
    engine::InputField* field =
        DefaultControls::CreateInputField(parent, name, fallback, {780.0f, 120.0f});
    field->SetContentType(type);
    PlaceFromTop(&field->GetGameObject(), 0.0f, fromTop);
    // The translation is attached to the placeholder alone, so what the player types is never
    // replaced by a translated text.
    if (auto* placeholder = field->GetGameObject().Find("Text Area/Placeholder")) {
        Translate(*placeholder, key, fallback);
    }
    return field;
}

// Builds a full-screen shade called `name` with a panel inside it and returns the panel, ready to
// be filled. The shade is what gets switched on and off, so callers reach it through Parent(). It
// starts inactive, and the panel sound is attached to it because it is the object that appears.
engine::GameObject* ScreenKit::CreateModal(engine::GameObject* canvas, const std::string& name,
                                           engine::Vec2 panelSize, float panelFromTop) {
    engine::Image* shade = DefaultControls::CreateImage(canvas, name, {}, {0.0f, 0.0f, 0.0f, 0.6f});
    shade->GetRectTransform()->Stretch();
    engine::GameObject* panel =
        &DefaultControls::CreatePanel(&shade->GetGameObject(), "Panel", panelSize)->GetGameObject();
    PlaceFromTop(panel, 0.0f, panelFromTop);
    GameAudio::AddPanelSound(shade->GetGameObject());
    shade->GetGameObject().SetActive(false);
    return panel;
}

PopupConfirmation* ScreenKit::CreateConfirmation(engine::GameObject* canvas,
                                                 const std::string& name,
                                                 const ConfirmationTexts& texts) {
    engine::GameObject* panel = CreateModal(canvas, name, CONFIRMATION_SIZE, 960.0f);
    engine::Text* question = nullptr;
    // Without a title key the question itself is the headline, bold and large. With one, it
    // becomes body text below the title.
    if (texts.titleKey.empty()) {
        question = CreateLabel(panel, "Question", texts.questionKey, texts.questionFallback,
                               UiTheme::TITLE_SIZE * 0.8f, {800.0f, 220.0f}, 170.0f);
        question->SetBold(true);
    } else {
        CreateLabel(panel, "Title", texts.titleKey, texts.titleFallback, UiTheme::TITLE_SIZE,
                    {820.0f, 110.0f}, 90.0f)
            ->SetBold(true);
        question = CreateLabel(panel, "Question", texts.questionKey, texts.questionFallback,
                               UiTheme::FONT_SIZE, {820.0f, 220.0f}, 260.0f);
        question->SetBestFit(true);
        // A long question may shrink down to 28, and a short one does not grow past the normal
        // font size.
        question->SetBestFitSizes(28.0f, UiTheme::FONT_SIZE);
    }
    const engine::Vec2 buttonSize{380.0f, 130.0f};
    // The button centres lie 110 above the card's lower edge, which leaves 45 below buttons 130
    // high.
    const float buttonsFromTop = CONFIRMATION_SIZE.y - 110.0f;
    engine::Button* cancel = CreateButton(panel, "Cancel", texts.cancelKey, texts.cancelFallback,
                                          buttonSize, buttonsFromTop);
    engine::Button* confirm = CreateButton(panel, "Confirm", texts.confirmKey,
                                           texts.confirmFallback, buttonSize, buttonsFromTop);
    // CreateButton puts both buttons in the middle, so they are moved apart here. At 380 wide and
    // centred on -205 and 205, they leave a gap of 30 between them.
    PlaceFromTop(&cancel->GetGameObject(), -205.0f, buttonsFromTop);
    PlaceFromTop(&confirm->GetGameObject(), 205.0f, buttonsFromTop);
    if (auto* face = cancel->GetGameObject().GetComponent<engine::Image>()) {
        face->SetColor(UiTheme::TRACK);
    }
    // The component goes on the shade, the root of the dialog, so that it governs the darkening as
    // well as the card.
    auto* popup = panel->Parent()->AddComponent<PopupConfirmation>();
    popup->buttonConfirm = confirm;
    popup->buttonCancel = cancel;
    popup->textQuestion = question;
    return popup;
}

PopupConfirmation* ScreenKit::CreateQuitQuestion(engine::GameObject* canvas) {
    // No title key is set, so the question takes the headline form. The cancel texts keep the
    // defaults of ConfirmationTexts.
    ConfirmationTexts texts;
    texts.questionKey = "quit_question";
    texts.questionFallback = "Leave the game?";
    texts.confirmKey = "quit_confirm";
    texts.confirmFallback = "Quit";
    return CreateConfirmation(canvas, "Quit Question", texts);
}

void ScreenKit::AskToQuit(PopupConfirmation& popup) {
    // A cancelled question drops its action, so each question is given it again.
    popup.SetOnConfirm([] {
        // The application is looked up when the player confirms, not when the question is asked,
        // and nothing happens if none is running.
        if (engine::Application* app = engine::Application::Current()) {
            app->Quit();
        }
    });
    popup.Show();
}

engine::GameObject* ScreenKit::CreateLoader(engine::GameObject* canvas) {
    engine::Image* shade =
        DefaultControls::CreateImage(canvas, "Loader", {}, {0.02f, 0.03f, 0.08f, 0.75f});
    shade->GetRectTransform()->Stretch();
    engine::GameObject* loader = &shade->GetGameObject();
    engine::GameObject* card =
        &DefaultControls::CreatePanel(loader, "Card", {440.0f, 400.0f})->GetGameObject();
    // The last argument is half of the side, 90 of 180, which rounds the square into a circle; the
    // dot does the same with 20 of 40.
    engine::Image* ring =
        DefaultControls::CreateImage(card, "Ring", {180.0f, 180.0f}, UiTheme::TRACK, 90.0f);
    ring->GetRectTransform()->SetAnchoredPosition({0.0f, 45.0f});
    ring->SetOutlineWidth(18.0f);
    ring->SetRaycastTarget(false);
    // A bright dot runs round the ring as it turns.
    engine::Image* dot = DefaultControls::CreateImage(&ring->GetGameObject(), "Dot", {40.0f, 40.0f},
                                                      UiTheme::ACCENT, 20.0f);
    // The dot sits on the middle of the ring's band: radius 90 less half the outline of 18 gives
    // 81. As a child of the ring it is carried round by the rotation, so changing the ring's size
    // or outline means changing this offset.
    dot->GetRectTransform()->SetAnchoredPosition({0.0f, 81.0f});
    dot->SetRaycastTarget(false);
    // Only the ring is handed over to be turned, which keeps the card and the text still.
    loader->AddComponent<UILoader>()->loadingCircle = ring->GetRectTransform();
    engine::Text* text = DefaultControls::CreateText(card, "Text", "Loading...", UiTheme::FONT_SIZE,
                                                     {400.0f, 80.0f});
    text->GetRectTransform()->SetAnchoredPosition({0.0f, -120.0f});
    text->SetRaycastTarget(false);
    // The text was made directly with DefaultControls, so its translation has to be added by hand.
    Translate(text->GetGameObject(), "loading", "Loading...");
    loader->SetActive(false);
    return loader;
}
