/*
 * Shows the player's name, medals, coins and lives, and on the main scene counts down to the next
 * refill of lives. SetUserData fills the bar and asks for the remaining charging time; the answer
 * starts the countdown routine. At zero the routine requests the refill, whose callback calls
 * SetUserData again, so the cycle renews itself through that method. `currentScene` must be set
 * before SetUserData, which Awake takes care of.
 */
#include "game/menus/top_bar_controller.h"

#include <cmath>
#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/auth/auth_manager.h"
#include "game/core/const.h"
#include "game/core/data_manager.h"
#include "game/core/utils.h"
#include "game/mission/game_manager.h"

void TopBarController::Awake() {
    currentScene = GetGameObject().GetScene().Name();
    if (engine::Slider* lives = sliderLives.Get()) {
        sliderSubscription =
            lives->OnValueChanged.Subscribe([this](float value) { CheckChargingText(value); });
    }
    // Outside the main scene, a game started from the editor hides the bar and leaves it unfilled.
    if (currentScene != Const::SceneName(Const::Scene::Main) && GameManager::FromEditor) {
        GetGameObject().SetActive(false);
        return;
    }
    SetUserData();
}

void TopBarController::OnDestroy() {
    sliderSubscription.Reset();
}

void TopBarController::SetUserData() {
    const Quorvell::Data::UserData& user = AuthManager::CurrentUser;
    if (engine::Slider* lives = sliderLives.Get()) {
        lives->SetWholeNumbers(true);
        // The maximum goes in before the value, so the lives are set against the configured range
        // and CheckChargingText compares them with the right limit.
        lives->SetMaxValue(static_cast<float>(DataManager::GameData.main.livesMax));
        lives->SetValue(static_cast<float>(user.lives));
        // Called directly as well, so the charging texts are right even if setting the value
        // raised no change.
        CheckChargingText(lives->Value());
    }
    SetUserName();
    if (engine::Text* medals = textMedals.Get()) {
        medals->SetText(std::to_string(user.medalsTotal));
    }
    if (engine::Text* coins = textCoins.Get()) {
        coins->SetText(std::to_string(user.moneyTotal));
    }
    if (currentScene == Const::SceneName(Const::Scene::Main)) {
        engine::Handle<TopBarController> self(this);
        // The answer may arrive after the scene has changed, so the bar is reached through a
        // handle.
        Utils::CheckLivesChargingTime([self](std::chrono::milliseconds left) {
            if (TopBarController* bar = self.Get()) {
                bar->CountDownToRechargeLives(left);
            }
        });
    }
}

void TopBarController::SetUserName() {
    engine::Text* name = textUsername.Get();
    if (name == nullptr) {
        return;
    }
    const std::string& shown = AuthManager::CurrentUser.name;
    engine::GameObject& self = name->GetGameObject();
    // The name's parent is hidden with it, so no empty frame remains; a name without a parent
    // hides itself.
    engine::GameObject& box = self.GetTransform().Parent() != nullptr
                                  ? self.GetTransform().Parent()->GetGameObject()
                                  : self;
    box.SetActive(!shown.empty());
    if (!shown.empty()) {
        name->SetText(shown);
    }
}

void TopBarController::CountDownToRechargeLives(std::chrono::milliseconds timeDifference) {
    // Only one countdown may run, or two routines would write to the same text in turn.
    if (countdown.IsRunning()) {
        StopRoutine(countdown);
    }
    if (!GetGameObject().ActiveInHierarchy()) {
        return;
    }
    // Milliseconds become fractional seconds: 90500 gives 90.5.
    countdown = StartRoutine(StartCountDown(static_cast<double>(timeDifference.count()) / 1000.0));
}

void TopBarController::CheckChargingText(float value) {
    engine::Slider* lives = sliderLives.Get();
    // Charging means fewer lives than the maximum: 3 of 5 shows both texts, 5 of 5 hides them.
    // Without a slider they are hidden too.
    const bool charging = lives != nullptr && value < lives->MaxValue();
    if (engine::Text* caption = textCharging.Get()) {
        caption->GetGameObject().SetActive(charging);
    }
    if (engine::Text* time = chargingTime.Get()) {
        time->GetGameObject().SetActive(charging);
    }
}

std::string TopBarController::FormatRemaining(double seconds) {
    // Fractions are cut and negative values become 0. For example 3725.9 gives 3725, shown as "
    // 01:02:05", and -0.5 gives " 00:00:00". Hours are not wrapped into days, so they can grow
    // past two digits.
    const long long whole = seconds > 0.0 ? static_cast<long long>(std::floor(seconds)) : 0;
    char text[48];
    std::snprintf(text, sizeof text, " %02lld:%02lld:%02lld", whole / 3600, whole / 60 % 60,
                  whole % 60);
    return text;
}

engine::Routine TopBarController::StartCountDown(double seconds) {
    while (true) {
        // Tested before the step, so a time of zero or less asks for the refill at once, without
        // showing a countdown.
        if (seconds <= 0.0) {
            engine::Handle<TopBarController> self(this);
            Utils::RefillLives([self] {
                if (TopBarController* bar = self.Get()) {
                    bar->SetUserData();
                }
            });
            co_return;
        }
        // The second is taken off before the text is written, so 2.5 shows 1, then 0, then 0 again
        // for -0.5. The refill follows after the third wait, never before the full time has
        // passed.
        seconds -= 1.0;
        if (engine::Text* time = chargingTime.Get()) {
            time->SetText(FormatRemaining(seconds));
        }
        co_await engine::SecondsRealtime{1.0f};
    }
}
