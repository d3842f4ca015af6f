/*
 * Assembles two training overlays from HUD widgets and hands their parts to the components that
 * run them. The message box gets its shade, dialog, text and next button together with the start
 * and end values of its animation, so its look and timing are set here while the motion belongs to
 * MessageBox. The continue popup gets a confirm action that closes it and then moves the
 * TrainingManager on. Both roots fill the canvas and are returned inactive.
 */
#include "game/scenes/mission/training_panels.h"

#include "engine/core/color.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_cache.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/default_controls.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_theme.h"
#include "game/presentation/game_audio.h"
#include "game/presentation/popup_confirmation.h"
#include "game/progress/message_box.h"
#include "game/progress/training_manager.h"
#include "game/scenes/mission/hud_widgets.h"

namespace {

using engine::UiTheme;

constexpr engine::Vec2 BOTTOM{0.5f, 0.0f};
constexpr engine::Vec2 CENTRE{0.5f, 0.5f};
constexpr engine::Vec2 DIALOG_SIZE{1000.0f, 460.0f};
constexpr float DIALOG_BOTTOM = 260.0f;
constexpr float PORTRAIT_SIZE = 220.0f;
constexpr engine::Vec2 TEXT_SIZE{680.0f, 300.0f};
constexpr engine::Vec2 NEXT_SIZE{300.0f, 100.0f};
constexpr float SHADE_ALPHA = 0.45f;

}  // namespace

MessageBox* TrainingPanels::BuildMessageBox(engine::GameObject* canvas,
                                            engine::SpriteCache* sprites) {
    engine::GameObject* root = engine::DefaultControls::CreateElement(canvas, "Message Box");
    root->GetComponent<engine::RectTransform>()->Stretch();
    // The root is switched off before anything is added to it, so the box has all its fields by
    // the time it is first activated.
    root->SetActive(false);

    // The shade that fades in behind the dialog; presses pass through it to the top bar (the
    // pause button stays at hand), and no route starts while the box shows.
    engine::Image* shade = HudWidgets::Shade(root, "Background", SHADE_ALPHA);
    shade->SetRaycastTarget(false);
    // The group's alpha fades the shade as a whole, on top of the shade's own opacity: at group
    // alpha 1 the shade reaches its 0.45, not full black.
    auto* background = shade->GetGameObject().AddComponent<engine::CanvasGroup>();

    engine::Image* dialog = engine::DefaultControls::CreatePanel(root, "Dialog", DIALOG_SIZE);
    auto* dialogRect = dialog->GetRectTransform();
    HudWidgets::Place(dialog->GetGameObject(), BOTTOM, BOTTOM, {0.0f, DIALOG_BOTTOM}, DIALOG_SIZE);

    engine::Image* portrait = engine::DefaultControls::CreateImage(
        &dialog->GetGameObject(), "Portrait", {PORTRAIT_SIZE, PORTRAIT_SIZE}, UiTheme::TEXT);
    // Without a sprite cache the image stays in place but gets no sprite.
    if (sprites != nullptr) {
        portrait->SetSprite(sprites->Load("sprites/commander.svg"));
    }
    portrait->SetPreserveAspect(true);
    portrait->SetRaycastTarget(false);
    HudWidgets::Place(portrait->GetGameObject(), {0.0f, 1.0f}, {0.0f, 1.0f}, {36.0f, -36.0f},
                      {PORTRAIT_SIZE, PORTRAIT_SIZE});

    engine::Text* text = HudWidgets::PlainLabel(&dialog->GetGameObject(), "Message", "",
                                                UiTheme::FONT_SIZE, TEXT_SIZE);
    text->SetWrapping(true);
    text->SetAlignment(engine::TextAlignment::MiddleLeft);
    // The text is pinned to the top right corner of the dialog, 1000 wide. It runs from 284 to
    // 964, clear of the portrait, which ends at 36 + 220 = 256.
    HudWidgets::Place(text->GetGameObject(), {1.0f, 1.0f}, {1.0f, 1.0f}, {-36.0f, -30.0f},
                      TEXT_SIZE);

    engine::Button* next =
        HudWidgets::Button(&dialog->GetGameObject(), "Next Button", "next", NEXT_SIZE, {});
    // The text ends 330 below the dialog's top and the button begins there too, as 460 - 30 - 100
    // = 330. Making either one taller makes them overlap.
    HudWidgets::Place(next->GetGameObject(), {1.0f, 0.0f}, {1.0f, 0.0f}, {-36.0f, 30.0f},
                      NEXT_SIZE);
    next->GetGameObject().SetActive(false);

    auto* box = root->AddComponent<MessageBox>();
    // The field called portrait takes the rectangle of the entire dialog, so the commander, the
    // text and the button move as one.
    box->portrait = dialogRect;
    box->background = background;
    box->textMessage = text;
    box->buttonNext = next;
    box->finalPosition = {0.0f, DIALOG_BOTTOM};
    // The start lies one dialog width plus 200 to the left, at x = -1200, and the end at x = 0.
    // Both use the same height, so the slide is purely horizontal.
    box->startingPosition = {-(DIALOG_SIZE.x + 200.0f), DIALOG_BOTTOM};
    box->easeType = engine::Ease::OutCubic;
    box->alphaStart = 0.0f;
    box->alphaFinal = 1.0f;
    box->fadeTime = 2.0f;
    box->scaleStart = {0.0f, 0.0f, 1.0f};
    box->scaleFinal = {1.0f, 1.0f, 1.0f};
    box->scaleTime = 0.3f;
    return box;
}

engine::GameObject* TrainingPanels::BuildContinuePopup(engine::GameObject* canvas,
                                                       TrainingManager* training) {
    engine::GameObject* popup =
        engine::DefaultControls::CreateElement(canvas, "Continue Training Popup");
    popup->GetComponent<engine::RectTransform>()->Stretch();
    HudWidgets::Shade(popup, "Shade", 0.6f);
    engine::Image* card = engine::DefaultControls::CreatePanel(popup, "Panel", {860.0f, 560.0f});
    HudWidgets::Place(card->GetGameObject(), CENTRE, CENTRE, {0.0f, 0.0f}, {860.0f, 560.0f});
    engine::Text* title =
        HudWidgets::Label(&card->GetGameObject(), "Title", "training_continue_title",
                          UiTheme::TITLE_SIZE, {780.0f, 110.0f});
    title->SetBold(true);
    // Measured from the top of the card, 560 high, the title covers 60 to 170, the text 190 to 330
    // and the button 384 to 504.
    HudWidgets::Place(title->GetGameObject(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -60.0f},
                      {780.0f, 110.0f});
    engine::Text* text = HudWidgets::Label(&card->GetGameObject(), "Text", "training_continue_text",
                                           UiTheme::FONT_SIZE, {780.0f, 140.0f});
    text->SetWrapping(true);
    HudWidgets::Place(text->GetGameObject(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -190.0f},
                      {780.0f, 140.0f});
    engine::Button* go = HudWidgets::Button(&card->GetGameObject(), "Continue Button",
                                            "training_continue_button", {460.0f, 120.0f}, {});
    HudWidgets::Place(go->GetGameObject(), {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 56.0f},
                      {460.0f, 120.0f});
    GameAudio::AddPanelSound(*popup);

    auto* confirmation = popup->AddComponent<PopupConfirmation>();
    confirmation->buttonConfirm = go;
    engine::Handle<PopupConfirmation> self(confirmation);
    engine::Handle<TrainingManager> next(training);
    // The action is stored in the confirmation itself and may outlive the training manager, so it
    // holds handles and tests each separately. The popup is closed before the next flow begins, so
    // that closing it cannot disturb what that flow shows.
    confirmation->SetOnConfirm([self, next] {
        if (self) {
            self->Disable();
        }
        if (next) {
            next->NextFlowImmediate();
        }
    });
    popup->SetActive(false);
    return popup;
}
