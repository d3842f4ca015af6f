#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "game/core/language_table.h"
#include "game/data/roles.h"

/// The constants holder of the game : scene names, bonus kinds, sign-in
/// methods, roles, the database collection names and the language table.
class Const {
public:
    /// The four scenes, loaded by their names ("Start", "Main", "Mission", "Editor").
    enum class Scene { Start = 0, Main = 1, Mission = 2, Editor = 3 };

    /// The bonus kinds; a bonus's id in the configuration and the user record is the member's
    /// name ("fuel" ... "barrier").
    enum class Bonus {
        fuel = 0,
        cannon = 1,
        missile = 2,
        invisibility = 3,
        turbo = 4,
        barrier = 5
    };

    /// The sign-in methods; the member's name is stored in `UserData.signInMethod`.
    enum class SignInMethods { anonymous = 0, playGames = 1, emailAndPassword = 2 };

    /// A flag set of roles, stored as its integer value; `Admin` opens the developer functions
    /// (declared with the user record, which stores it).
    using Roles = Quorvell::Data::Roles;

    static constexpr std::string_view COLLECTION_LEVELS = "levels";
    static constexpr std::string_view COLLECTION_TRAINING_LEVELS = "trainingLevels";
    static constexpr std::string_view COLLECTION_USERS = "users";
    static constexpr std::string_view COLLECTION_DELETED_LEVELS = "deletedLevels";

    /// System language to locale code, in this order: English "en", Italian "it".
    static const LanguageTable Lang;

    /// Every bonus kind in value order.
    static constexpr std::array<Bonus, 6> AllBonuses = {Bonus::fuel,    Bonus::cannon,
                                                        Bonus::missile, Bonus::invisibility,
                                                        Bonus::turbo,   Bonus::barrier};

    /// The scene's name ("Start", "Main", "Mission", "Editor").
    static std::string_view SceneName(Scene scene);
    /// The scene of an exact name, or nothing.
    static std::optional<Scene> ParseScene(std::string_view name);
    /// The bonus's id ("fuel", "cannon", "missile", "invisibility", "turbo", "barrier").
    static std::string_view BonusName(Bonus bonus);
    /// The bonus of an exact, case-sensitive id, or nothing.
    static std::optional<Bonus> ParseBonus(std::string_view name);
    /// The method's stored name ("anonymous", "playGames", "emailAndPassword").
    static std::string_view SignInMethodName(SignInMethods method);
    /// The method of an exact name, or nothing.
    static std::optional<SignInMethods> ParseSignInMethod(std::string_view name);
    /// True when the flag set `roles` has every bit of `flag` (and `flag` is not None).
    static bool HasRole(Roles roles, Roles flag);
};
