/*
 * Assembles the panel where bonuses are bought and equipped, and links it to the bonus bar and the
 * consumer. Build lays out a sheet with a title, the player's money, an area for cards, a close
 * button and a warning popup, then hands the parts that change to an EquipBonusesPanel. The cards
 * are not made here: the panel receives a template that builds one card per call and gives it the
 * next place in the grid. Wire is a separate step, to be called once the consumer, the bar and the
 * panel all exist.
 */
#include "game/scenes/bonuses/bonus_shop.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/default_controls.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_theme.h"
#include "game/bonuses/bonus_consumer.h"
#include "game/bonuses/bonuses_manager.h"
#include "game/bonuses/equip_bonuses_panel.h"
#include "game/bonuses/shop_bonus_card.h"
#include "game/presentation/translatable.h"
#include "game/scenes/bonuses/bonus_bar.h"
#include "game/scenes/mission/hud_widgets.h"

namespace {

using engine::UiTheme;

// The sizes depend on each other: three cards and two gaps take 3 * 300 + 2 * 30 = 960 of the
// sheet's 1000 units of width. Widening a card or adding a column means widening the sheet too.
constexpr engine::Vec2 CARD_SIZE{300.0f, 400.0f};
constexpr engine::Vec2 SHEET_SIZE{1000.0f, 1320.0f};
constexpr int COLUMNS = 3;
constexpr float GAP = 30.0f;
constexpr engine::Color CARD_COLOR{0.16f, 0.21f, 0.38f, 1.0f};
constexpr engine::Color PRICE_COLOR{1.0f, 0.82f, 0.35f, 1.0f};
constexpr engine::Color POPUP_COLOR{0.55f, 0.12f, 0.16f, 0.96f};

// Makes one card as a single large button, so a press anywhere on it buys the item. The place
// comes from `index` alone, since no layout group arranges the cards.
ShopItemCard* BuildCard(engine::GameObject& wrapper, int index) {
    engine::Button* button = HudWidgets::Button(&wrapper, "Card", "", CARD_SIZE, {});
    button->TargetGraphic()->SetColor(CARD_COLOR);
    engine::GameObject& card = button->GetGameObject();
    if (engine::GameObject* label = card.Find("Text")) {
        label->SetActive(false);
    }
    const int column = index % COLUMNS;
    const int row = index / COLUMNS;
    // Column 1 is the centre, so the columns stand at x = -330, 0 and 330, and each row goes 430
    // units lower. Index 4, for example, gives column 1 and row 1, hence (0, -430). The "- 1.0f"
    // holds for three columns only and must change together with COLUMNS.
    HudWidgets::Place(card, {0.5f, 1.0f}, {0.5f, 1.0f},
                      {(static_cast<float>(column) - 1.0f) * (CARD_SIZE.x + GAP),
                       -static_cast<float>(row) * (CARD_SIZE.y + GAP)},
                      CARD_SIZE);
    engine::Image* picture = engine::DefaultControls::CreateImage(
        &card, "Picture", {150.0f, 150.0f}, engine::Color::White());
    picture->SetRaycastTarget(false);
    picture->SetPreserveAspect(true);
    HudWidgets::Place(picture->GetGameObject(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -30.0f},
                      {150.0f, 150.0f});
    engine::Text* name = HudWidgets::Label(&card, "Name", "", 40.0f, {280.0f, 60.0f});
    HudWidgets::Place(name->GetGameObject(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -195.0f},
                      {280.0f, 60.0f});
    engine::Text* quantity = HudWidgets::PlainLabel(&card, "Quantity", "", 36.0f, {280.0f, 50.0f});
    quantity->SetColor(UiTheme::TEXT_MUTED);
    HudWidgets::Place(quantity->GetGameObject(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -258.0f},
                      {280.0f, 50.0f});
    engine::Text* price = HudWidgets::PlainLabel(&card, "Price", "", 50.0f, {280.0f, 70.0f});
    price->SetBold(true);
    price->SetColor(PRICE_COLOR);
    HudWidgets::Place(price->GetGameObject(), {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 20.0f},
                      {280.0f, 70.0f});

    auto* shopCard = card.AddComponent<ShopBonusCard>();
    // The name is handed over as its Translatable, not as its text, so the card can set a
    // translation key. The price and the quantity are handed over as plain texts.
    shopCard->translatable = name->GetGameObject().GetComponent<Translatable>();
    shopCard->textPrice = price;
    shopCard->textQuantity = quantity;
    shopCard->imageCard = picture;
    button->OnClick.AddListener([shopCard] { shopCard->PurchaseItem(); });
    return shopCard;
}

}  // namespace

EquipBonusesPanel* BonusShop::Build(engine::GameObject* canvas, engine::SpriteCache* sprites) {
    engine::GameObject* root = engine::DefaultControls::CreateElement(canvas, "Equip Panel");
    root->GetComponent<engine::RectTransform>()->Stretch();
    HudWidgets::Shade(root, "Shade", 0.6f);
    engine::Image* sheet = engine::DefaultControls::CreatePanel(root, "Sheet", SHEET_SIZE);
    engine::GameObject* card = &sheet->GetGameObject();
    HudWidgets::Place(*card, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -280.0f}, SHEET_SIZE);

    engine::Text* title =
        HudWidgets::Label(card, "Title", "bonuses_title", UiTheme::TITLE_SIZE, {940.0f, 100.0f});
    title->SetBold(true);
    HudWidgets::Place(title->GetGameObject(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -30.0f},
                      {940.0f, 100.0f});
    engine::Text* text = HudWidgets::Label(card, "Text", "bonuses_text", 38.0f, {940.0f, 70.0f});
    text->SetColor(UiTheme::TEXT_MUTED);
    HudWidgets::Place(text->GetGameObject(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -135.0f},
                      {940.0f, 70.0f});
    engine::Text* moneyCaption =
        HudWidgets::Label(card, "Money Caption", "shop_money", 40.0f, {500.0f, 70.0f},
                          engine::TextAlignment::MiddleRight);
    moneyCaption->SetColor(UiTheme::TEXT_MUTED);
    // The caption's right edge is 40 units right of the sheet's centre and the amount's left edge
    // is at 60. The pair keeps its gap of 20 however long the number grows.
    HudWidgets::Place(moneyCaption->GetGameObject(), {0.5f, 1.0f}, {1.0f, 1.0f}, {40.0f, -215.0f},
                      {500.0f, 70.0f});
    engine::Text* money = HudWidgets::PlainLabel(card, "Money", "0", 52.0f, {300.0f, 70.0f});
    money->SetBold(true);
    money->SetColor(PRICE_COLOR);
    money->SetAlignment(engine::TextAlignment::MiddleLeft);
    HudWidgets::Place(money->GetGameObject(), {0.5f, 1.0f}, {0.0f, 1.0f}, {60.0f, -215.0f},
                      {300.0f, 70.0f});

    engine::GameObject* cards = engine::DefaultControls::CreateElement(card, "Cards");
    // The area is two rows high, 2 * 400 + 30 = 830 units, which is room for six cards. It runs
    // from 310 to 1140 below the sheet's top, and the close button starts at 1320 - 40 - 130 =
    // 1150.
    HudWidgets::Place(*cards, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -310.0f},
                      {SHEET_SIZE.x, 2.0f * CARD_SIZE.y + GAP});

    engine::Button* close = HudWidgets::Button(card, "Close Button", "close", {420.0f, 130.0f}, {});
    HudWidgets::Place(close->GetGameObject(), {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 40.0f},
                      {420.0f, 130.0f});

    engine::Image* popup = engine::DefaultControls::CreateImage(
        card, "Popup Bonuses Max", {900.0f, 140.0f}, POPUP_COLOR, UiTheme::BUTTON_RADIUS);
    // Spans 190 to 330 units above the sheet's bottom: clear of the close button, whose top is at
    // 170, but across the lower row of cards. It starts hidden for that reason and the panel gets
    // it as popupBonusesMax.
    HudWidgets::Place(popup->GetGameObject(), {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 190.0f},
                      {900.0f, 140.0f});
    HudWidgets::Label(&popup->GetGameObject(), "Text", "bonuses_slots_full", 40.0f,
                      {860.0f, 120.0f});
    popup->GetGameObject().SetActive(false);

    auto* panel = root->AddComponent<EquipBonusesPanel>();
    panel->textUserMoney = money;
    panel->cardsWrapper = cards;
    panel->popupBonusesMax = &popup->GetGameObject();
    panel->closeButton = &close->GetGameObject();
    panel->bonusData = BonusBar::Pictures(sprites);
    int made = 0;
    // The counter lives inside the stored callable, which is why the lambda is mutable. It starts
    // at 0 and never goes back, so a card built later takes the next free place, not that of a
    // card removed before.
    panel->itemCardTemplate = [made](engine::GameObject& wrapper) mutable {
        return BuildCard(wrapper, made++);
    };
    // Closing goes through the panel's own check; this listener does not hide anything itself.
    close->OnClick.AddListener([panel] { panel->CheckForEquippedBonuses(); });
    root->SetActive(false);
    return panel;
}

// The consumer and the panel are dereferenced and must exist, while the bar is only stored. The
// bar gets no link back to the other two.
void BonusShop::Wire(BonusConsumer* consumer, BonusesManager* bar, EquipBonusesPanel* panel) {
    consumer->bonusesManager = bar;
    consumer->equipBonusesPanel = panel;
    panel->bonusConsumer = consumer;
}
