#pragma once

#include "wave.h"

namespace soundgen {

/// The tonal effects: interface blips, the landing chime, payments, alerts and the bonuses.
class ToneRecipes {
public:
    /// A short tap.
    static Wave Click();
    /// Two quick rising blips of a switch flipping.
    static Wave Switch();
    /// A bright four-note bell chime over a soft touchdown thump.
    static Wave Land();
    /// A two-note coin: a payment accepted.
    static Wave BonusAdd();
    /// A falling two-note buzz: a payment refused, a bonus sold back.
    static Wave BonusRemove();
    /// A rising sweep of a panel opening.
    static Wave PopupOpen();
    /// A falling sweep of a panel closing.
    static Wave PopupClose();
    /// A two-tone alarm of a gate or a sentinel.
    static Wave Alert();
    /// Rising bubbles of the tank filling.
    static Wave Fuel();
    /// A shimmering chord fading away.
    static Wave Invisibility();
    /// The hum of a force field rising.
    static Wave Barrier();
    /// Three soft descending beeps: the tank is running low.
    static Wave FuelLow();
};

}  // namespace soundgen
