#include "game/presentation/localization.h"

#include <cstddef>
#include <utility>

#include "engine/core/debug.h"
#include "game/core/const.h"
#include "game/core/data_manager.h"
#include "game/core/mission_selection.h"
#include "game/core/player_prefs_manager.h"
#include "game/core/signed_in_player.h"
#include "game/presentation/translatable.h"
#include "services/auth/auth_service.h"

namespace {

using Table = Quorvell::Data::LocalizationData::Table;

#ifdef QUORVELL_VERSION
constexpr const char* APP_VERSION = QUORVELL_VERSION;
#else
constexpr const char* APP_VERSION = "";
#endif

/// The table of `locale`, or null.
const Table* TableOf(const std::string& locale) {
    const auto& tables = DataManager::Localization.t;
    const auto table = tables.find(locale);
    return table != tables.end() ? &table->second : nullptr;
}

/// The table single labels are translated from: the stored locale's, or, while no locale with
/// a table is stored (a game started straight into a mission), the first language's that has
/// one, so a screen never shows its keys for want of a language.
const Table* LabelTable() {
    if (const Table* table = TableOf(PlayerPrefsManager::Locale())) {
        return table;
    }
    for (const std::string& code : Const::Lang.Codes()) {
        if (const Table* table = TableOf(code)) {
            return table;
        }
    }
    return nullptr;
}

/// The text of `key` in `table`, or null.
const std::string* TextOf(const Table* table, const std::string& key) {
    if (table == nullptr) {
        return nullptr;
    }
    const auto text = table->find(key);
    return text != table->end() ? &text->second : nullptr;
}

/// Replaces every `placeholder` in `text` by `value` (an empty value removes it).
void Fill(std::string& text, const std::string& placeholder, const std::string& value) {
    for (size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
}

/// The account the authentication service has signed in, or nothing.
std::optional<services::AuthUser> SignedInUser() {
    const services::AuthService* auth = services::AuthService::DefaultInstance();
    return auth != nullptr ? auth->CurrentUser() : std::nullopt;
}

}  // namespace

void Localization::Awake() {
    DoLocalization();
}

void Localization::DoLocalization() {
    currentLocale = PlayerPrefsManager::Locale();
    const Table* table = TableOf(currentLocale);
    if (table == nullptr) {
        engine::Debug::LogWarning("Localization data does not contain current locale: " +
                                  currentLocale);
        return;
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        engine::Text* label = texts[i].Get();
        if (i >= textKeys.size()) {
            // The first run: the label's text in the scene is its key.
            textKeys.push_back(label != nullptr ? label->GetText() : std::string());
        }
        if (label == nullptr) {
            continue;
        }
        if (const std::string* found = TextOf(table, textKeys[i])) {
            std::string text = *found;
            ConvertSpecialCharacters(text);
            label->SetText(std::move(text));
        } else {
            HandleMissingLabel(*label);
        }
    }
}

void Localization::HandleMissingLabel(const engine::Text& el) {
    engine::Debug::LogWarning("[" + currentLocale +
                              "] Translation not found for key: " + el.GetText());
}

void Localization::ChangeLanguage() {
    if (std::optional<std::string> next = Const::Lang.NextCode(currentLocale)) {
        PlayerPrefsManager::SetLocale(*next);
    }
    DoLocalization();
    // The labels on show follow at once rather than the next time they are shown.
    Translatable::TranslateEnabled();
}

void Localization::Translate(Translatable& translatable,
                             const std::function<void()>& onTranslated) {
    engine::Text* label = translatable.textComponent.Get();
    if (label == nullptr) {
        return;
    }
    if (const std::string* found = TextOf(LabelTable(), translatable.label)) {
        std::string text = *found;
        ConvertSpecialCharacters(text);
        label->SetText(std::move(text));
        if (onTranslated) {
            onTranslated();
        }
        return;
    }
    label->SetText(translatable.fallback.empty() ? translatable.label : translatable.fallback);
}

void Localization::ConvertSpecialCharacters(std::string& text) {
    const std::optional<services::AuthUser> account = SignedInUser();
    if (account && !SignedInPlayer::CurrentUserId.empty()) {
        const Quorvell::Data::UserData& user = SignedInPlayer::CurrentUser;
        Fill(text, "{username}", user.name);
        Fill(text, "{missionCurrent}",
             std::to_string(static_cast<long long>(user.missionsCompleted) + 1));
        Fill(text, "{useremail}", account->email.empty() ? user.name : account->email);
    }
    if (MissionSelection::HasLevelData()) {
        Fill(text, "{author}", MissionSelection::LevelData.authorName);
    }
    Fill(text, "{appVersion}", APP_VERSION);
}

std::optional<std::string> Localization::Find(const std::string& key) {
    const std::string* found = TextOf(LabelTable(), key);
    if (found == nullptr) {
        return std::nullopt;
    }
    std::string text = *found;
    ConvertSpecialCharacters(text);
    return text;
}
