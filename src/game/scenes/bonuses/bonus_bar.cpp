/*
 * Builds the row of round bonus slots and attaches the manager that runs it. Build sets up the
 * row, then gives the BonusesManager its picture list and a slot template; it creates no slot
 * itself. A slot comes into being when the template is called, and it then hands its widgets to a
 * BonusUI and sends its clicks there. The sprite cache is used on both paths, and a null one
 * leaves pictures unset instead of stopping the build.
 */
#include "game/scenes/bonuses/bonus_bar.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/render/sprite_cache.h"
#include "engine/ui/button.h"
#include "engine/ui/default_controls.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_theme.h"
#include "game/bonuses/bonus_ui.h"
#include "game/bonuses/bonuses_manager.h"
#include "game/scenes/mission/hud_widgets.h"

namespace {

constexpr engine::Color SLOT_COLOR{0.10f, 0.14f, 0.30f, 0.92f};
constexpr engine::Color BADGE_COLOR{0.02f, 0.03f, 0.10f, 0.85f};
constexpr float ICON_SIZE = 118.0f;
constexpr float BADGE_SIZE = 64.0f;
constexpr float SPACING = 24.0f;

// Neither the add sign nor the icon is hidden here although both have the same size; the BonusUI
// receives the two of them together with the badge.
BonusUI* BuildSlot(engine::GameObject& parent, engine::SpriteCache* sprites) {
    engine::Button* button =
        HudWidgets::Button(&parent, "Slot", "", {BonusBar::SLOT_SIZE, BonusBar::SLOT_SIZE}, {});
    button->TargetGraphic()->SetColor(SLOT_COLOR);
    if (auto* back = dynamic_cast<engine::Image*>(button->TargetGraphic())) {
        // A corner radius of half the side turns the square into a circle: 170 * 0.5 = 85. A
        // target graphic that is not an Image keeps its own shape and only takes the colour.
        back->SetCornerRadius(BonusBar::SLOT_SIZE * 0.5f);
        back->SetOutlineWidth(engine::UiTheme::OUTLINE * 2.0f);
    }
    engine::GameObject& slot = button->GetGameObject();
    if (engine::GameObject* label = slot.Find("Text")) {
        label->SetActive(false);
    }
    engine::Image* add = engine::DefaultControls::CreateImage(&slot, "Add", {ICON_SIZE, ICON_SIZE},
                                                              engine::Color::White());
    // The pictures and the badge ignore raycasts, so a press on them reaches the button they lie
    // on.
    add->SetRaycastTarget(false);
    add->SetPreserveAspect(true);
    if (sprites != nullptr) {
        add->SetSprite(sprites->Load("sprites/bonus-add.svg"));
    }
    engine::Image* icon = engine::DefaultControls::CreateImage(
        &slot, "Icon", {ICON_SIZE, ICON_SIZE}, engine::Color::White());
    icon->SetRaycastTarget(false);
    icon->SetPreserveAspect(true);
    engine::Image* badge = engine::DefaultControls::CreateImage(
        &slot, "Badge", {BADGE_SIZE, BADGE_SIZE}, BADGE_COLOR, BADGE_SIZE * 0.5f);
    badge->SetRaycastTarget(false);
    // The badge's centre is 16 units in and 16 up from the slot's bottom-right corner. Being 64
    // wide, it reaches 32 - 16 = 16 units past both edges.
    HudWidgets::Place(badge->GetGameObject(), {1.0f, 0.0f}, {0.5f, 0.5f}, {-16.0f, 16.0f},
                      {BADGE_SIZE, BADGE_SIZE});
    engine::Text* quantity = HudWidgets::PlainLabel(&badge->GetGameObject(), "Quantity", "", 38.0f,
                                                    {BADGE_SIZE, BADGE_SIZE});
    quantity->SetBold(true);

    auto* ui = slot.AddComponent<BonusUI>();
    ui->iconImage = icon;
    ui->iconAdd = add;
    ui->quantityText = quantity;
    ui->quantityBadge = &badge->GetGameObject();
    ui->button = button;
    button->OnClick.AddListener([ui] { ui->TriggerBonusAction(); });
    return ui;
}

}  // namespace

// Entries follow the order of AllBonuses. With a null cache there is still one entry per bonus,
// carrying its id but no loaded picture.
std::vector<ScriptableBonus> BonusBar::Pictures(engine::SpriteCache* sprites) {
    std::vector<ScriptableBonus> pictures;
    for (Const::Bonus kind : Const::AllBonuses) {
        ScriptableBonus& picture = pictures.emplace_back();
        picture.id = kind;
        if (sprites != nullptr) {
            picture.image =
                sprites->Load("sprites/bonus-" + std::string(Const::BonusName(kind)) + ".svg");
        }
    }
    return pictures;
}

BonusesManager* BonusBar::Build(engine::GameObject* parent, engine::SpriteCache* sprites) {
    engine::GameObject* bar = engine::DefaultControls::CreateElement(parent, "Bonus Bar");
    auto* row = bar->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(SPACING);
    row->SetChildAlignment(engine::TextAlignment::MiddleCenter);
    row->SetChildControl(false, false);
    row->SetChildForceExpand(false, false);
    auto* manager = bar->AddComponent<BonusesManager>();
    manager->bonusWrapper = bar;
    manager->bonusData = Pictures(sprites);
    // The cache is captured as a plain pointer, so it must live as long as slots can still be
    // made. The index is ignored because the layout group places the slots.
    manager->slotTemplate = [sprites](engine::GameObject& wrapper, int) {
        return BuildSlot(wrapper, sprites);
    };
    return manager;
}
