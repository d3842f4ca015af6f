#pragma once

#include <chrono>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/subscription.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

/// The bar at the top of the main and mission screens: the player's lives, medals, money and
/// name and, on the main screen, the countdown to the moment all lives come back. Hidden in a
/// test flight from the editor. It reads the player's record at creation and after a refill;
/// screens that change the record call SetUserData to show it again.
class TopBarController : public engine::Component {
public:
    /// Scene setting: the lives, from 0 to `MainData.livesMax`.
    engine::Handle<engine::Slider> sliderLives;
    /// Scene setting: the medals.
    engine::Handle<engine::Text> textMedals;
    /// Scene setting: the money.
    engine::Handle<engine::Text> textCoins;
    /// Scene setting: the name; its parent (the name box) is hidden for a player without one.
    engine::Handle<engine::Text> textUsername;
    /// Scene setting: the "recharging" caption, shown while lives are missing.
    engine::Handle<engine::Text> textCharging;
    /// Scene setting: the time left until the lives come back.
    engine::Handle<engine::Text> chargingTime;
    /// The active scene's name, taken at creation.
    std::string currentScene;

    /// Shows the record: lives, name, medals and money; on the main screen it refills due lives
    /// or starts the countdown.
    void SetUserData();
    /// Hides the name box for a player without a name, else shows the name.
    void SetUserName();
    /// Starts the countdown with the time left.
    void CountDownToRechargeLives(std::chrono::milliseconds timeDifference);
    /// Shows the "recharging" caption while `value` is below the slider's maximum.
    void CheckChargingText(float value);
    /// The countdown's text for `seconds` left: a blank, then the total hours (two digits at
    /// least: a day and more shows 24 and up), minutes and seconds, each of two digits.
    static std::string FormatRemaining(double seconds);

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine StartCountDown(double seconds);
    engine::RoutineHandle countdown;
    engine::Subscription sliderSubscription;
};
