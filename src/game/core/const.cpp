/*
 * Translates enum values to stored names and back through arrays indexed by the enum's integer
 * value, so one table serves both directions.
 */
#include "game/core/const.h"

const LanguageTable Const::Lang = {{"English", "en"}, {"Italian", "it"}};

namespace {

// The order here must follow the enumerator values in `Const`: "turbo" is found at index 4 and
// cast to `Bonus::turbo`, so a swapped entry would quietly give another kind.
constexpr std::array<std::string_view, 4> kSceneNames = {"Start", "Main", "Mission", "Editor"};
constexpr std::array<std::string_view, 6> kBonusNames = {"fuel",         "cannon", "missile",
                                                         "invisibility", "turbo",  "barrier"};
constexpr std::array<std::string_view, 3> kSignInNames = {"anonymous", "playGames",
                                                          "emailAndPassword"};

template <class Enum, size_t N>
std::optional<Enum> Parse(const std::array<std::string_view, N>& names, std::string_view name) {
    for (size_t i = 0; i < N; ++i) {
        if (names[i] == name) {
            return static_cast<Enum>(i);
        }
    }
    return std::nullopt;
}

// An index outside the table, such as a stored integer cast to the enum, gives an empty view
// instead of reading past the array.
template <size_t N>
std::string_view NameAt(const std::array<std::string_view, N>& names, int index) {
    return index >= 0 && static_cast<size_t>(index) < N ? names[static_cast<size_t>(index)]
                                                        : std::string_view();
}

}  // namespace

std::string_view Const::SceneName(Scene scene) {
    return NameAt(kSceneNames, static_cast<int>(scene));
}

std::optional<Const::Scene> Const::ParseScene(std::string_view name) {
    return Parse<Scene>(kSceneNames, name);
}

std::string_view Const::BonusName(Bonus bonus) {
    return NameAt(kBonusNames, static_cast<int>(bonus));
}

std::optional<Const::Bonus> Const::ParseBonus(std::string_view name) {
    return Parse<Bonus>(kBonusNames, name);
}

std::string_view Const::SignInMethodName(SignInMethods method) {
    return NameAt(kSignInNames, static_cast<int>(method));
}

std::optional<Const::SignInMethods> Const::ParseSignInMethod(std::string_view name) {
    return Parse<SignInMethods>(kSignInNames, name);
}

bool Const::HasRole(Roles roles, Roles flag) {
    // None has no bits, so the mask test alone would hold for any roles. A flag of several bits
    // needs all of them set.
    return flag != Roles::None && (roles & flag) == flag;
}
