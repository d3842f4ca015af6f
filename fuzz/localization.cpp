// localization.json as the game downloads it: through the parser and, when accepted, every
// text of every language looked up with its placeholders filled for a signed-in player at the
// edge of the counters, on a level whose author name is taken from the texts.
#include <limits>
#include <memory>

#include "fuzz_support.h"
#include "game/auth/auth_manager.h"
#include "game/auth/scripted_auth_service.h"
#include "game/core/app_data_parser.h"
#include "game/core/data_manager.h"
#include "game/core/player_prefs_manager.h"
#include "game/mission/game_manager.h"
#include "game/presentation/localization.h"
#include "services/settings/settings_store.h"

namespace {

// The service is a function-local static, so it is made on first use and its address stays good
// for the rest of the run; SetUpOnce hands that address out as the default instance.
testing_support::ScriptedAuthService& Auth() {
    static testing_support::ScriptedAuthService auth;
    return auth;
}

void SetUpOnce() {
    // The lambda runs only when this static is first initialised, so the preferences folder and
    // the signed-in account are set up for the first input and shared by the later ones.
    static const bool done = [] {
        FuzzSupport::Quiet();
        PlayerPrefsManager::SetStore(
            std::make_shared<services::SettingsStore>(FuzzSupport::ScratchFolder() / "prefs"));
        services::AuthService::SetDefaultInstance(&Auth());
        services::AuthUser account =
            testing_support::ScriptedAuthService::User("pilot-1", "emailAndPassword");
        // The email and the name are themselves written like placeholders, and each mentions the
        // other, so a value that is filled in and then expanded again would lead round in a
        // circle.
        account.email = "{username}@example.com";
        Auth().SetUser(account);
        AuthManager::CurrentUserId = "pilot-1";
        AuthManager::CurrentUser.name = "{useremail}{author}";
        AuthManager::CurrentUser.missionsCompleted = std::numeric_limits<int>::max();
        return true;
    }();
    (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SetUpOnce();
    auto parsed = AppDataParser::ParseLocalization(FuzzSupport::Text(data, size));
    if (!parsed.Ok()) {
        if (parsed.error.empty()) {
            FuzzSupport::Broken("localization.json was refused without a reason");
        }
        return 0;
    }
    // This is a copy, so the loop below walks its own tables and does not depend on what
    // DataManager does with the texts it is given.
    const Quorvell::Data::LocalizationData texts = *parsed.value;
    DataManager::HoldLocalization(texts);
    for (const auto& [locale, table] : texts.t) {
        PlayerPrefsManager::SetLocale(locale);
        // The name comes from the first entry in the table's own order, and an empty table gives
        // an empty name. It is set before the lookups so that they run with this author.
        GameManager::LevelData.authorName = table.empty() ? "" : table.begin()->second;
        for (const auto& entry : table) {
            const auto found = Localization::Find(entry.first);
            if (!found) {
                FuzzSupport::Broken("the text \"" + entry.first + "\" of " + locale +
                                    " was not found");
            }
        }
        // The result is ignored because the input may or may not hold this key; the call only has
        // to return.
        Localization::Find("{missing key}");
    }
    // The level data and the held texts are static and outlast this call, so they are cleared to
    // keep one input's texts out of the next run.
    GameManager::LevelData = {};
    DataManager::ForgetAppData();
    return 0;
}
