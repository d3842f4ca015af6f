/*
 * Shows and hides a shop panel and keeps its money label current. The label is only a display
 * copy: UpdateUserMoney refreshes it from the signed-in user, while UserMoney parses whatever the
 * label holds.
 */
#include "game/bonuses/shop_panel.h"

#include <charconv>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/auth/auth_manager.h"
#include "game/presentation/audio_manager.h"

int ShopPanel::UserMoney() const {
    if (textUserMoney == nullptr) {
        return 0;
    }
    const std::string& text = textUserMoney->GetText();
    int value = 0;
    // Text that does not start with a number leaves the value at 0.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

void ShopPanel::SetUserMoney(int value) {
    if (textUserMoney != nullptr) {
        textUserMoney->SetText(std::to_string(value));
    }
}

void ShopPanel::UpdateUserMoney() {
    SetUserMoney(AuthManager::CurrentUser.moneyTotal);
}

void ShopPanel::OnEnable() {
    UpdateUserMoney();
}

bool ShopPanel::IsShown() const {
    return GetGameObject().ActiveSelf();
}

void ShopPanel::Show() {
    // Without this test a repeated call would play the opening sound over a panel that is already
    // open.
    if (!IsShown()) {
        AudioManager::PlaySound("popup-open");
        GetGameObject().SetActive(true);
    }
}

void ShopPanel::Hide() {
    if (IsShown()) {
        AudioManager::PlaySound("popup-close");
        GetGameObject().SetActive(false);
    }
}
