#pragma once

#include <string>

#include "engine/core/vec2.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class AccountLink;
class MainScreenManager;
class PopupConfirmation;
class SettingsManager;

/// The main screen's panels, each over a shade that takes every press: the settings, the
/// credits, the leaderboard, the guest's sign-out question and the confirmation popup. Each
/// builder returns the shade (inactive); showing it opens the panel.
class MenuPanels {
public:
    /// A panel with a title and a back button at its foot that hides it.
    struct Modal {
        engine::GameObject* shade = nullptr;  ///< shown to open
        engine::GameObject* panel = nullptr;  ///< the rounded panel
        engine::Button* back = nullptr;       ///< hides the shade
    };
    /// A titled panel `size` large, centred `fromTop` below the top.
    static Modal CreateModal(engine::GameObject* canvas, const std::string& name,
                             const std::string& titleKey, const std::string& titleFallback,
                             engine::Vec2 size, float fromTop);
    /// The "are you sure?" popup.
    static PopupConfirmation* BuildConfirmation(engine::GameObject* canvas);
    /// The settings, with the account the player is signed in as; `credits` opens from it,
    /// `account` too for a guest (may be null).
    static SettingsManager* BuildSettings(engine::GameObject* canvas, PopupConfirmation* popup,
                                          MainScreenManager* main, engine::GameObject* credits,
                                          AccountLink* account);
    /// The guest's panel that adds an email and a password to their account; its shade holds
    /// the AccountLink.
    static AccountLink* BuildAccountLink(engine::GameObject* canvas);
    /// The credits.
    static engine::GameObject* BuildCredits(engine::GameObject* canvas);
    /// The leaderboard; its query runs the first time it is opened.
    static engine::GameObject* BuildLeaderboard(engine::GameObject* canvas);
    /// The guest's sign-out question: add an email first, sign out anyway, or stay.
    static engine::GameObject* BuildGuestLogout(engine::GameObject* canvas, MainScreenManager* main,
                                                AccountLink* account);
};
