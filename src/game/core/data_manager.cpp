/*
 * Runs the start-up as coroutines: after a locale is stored, the translations and then the
 * configuration are fetched, and each body goes through a parser into a static holder that is
 * filled once. Awake does not start the availability test; once called, that test reschedules
 * itself until both holders are filled or its attempts run out. The two paths meet in
 * `checkAppDataPending`, which lets a finishing download run the waiting test early.
 */
#include "game/core/data_manager.h"

#include <cctype>
#include <cstdlib>
#include <exception>
#include <optional>
#include <utility>

#include "engine/app/application.h"
#include "engine/core/debug.h"
#include "game/core/app_data_parser.h"
#include "game/core/const.h"
#include "game/core/player_prefs_manager.h"
#include "game/core/system_language.h"
#include "services/analytics/analytics_service.h"
#include "services/http/http_client.h"

Quorvell::Data::GameData DataManager::GameData;
Quorvell::Data::LocalizationData DataManager::Localization;
bool DataManager::gameDataHeld = false;
bool DataManager::localizationHeld = false;

namespace {

constexpr const char* STATUS_LOCALIZATION = "Warming up the engines...";
constexpr const char* STATUS_GAME_DATA = "Checking for missions...";

// The locale variable that decides the language, as SystemLanguage reads them; null when none.
const char* LocaleVariable() {
    // The first variable that is set and not empty decides, so an empty LC_ALL falls through to
    // LC_MESSAGES.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && value[0] != '\0') {
            return value;
        }
    }
    return nullptr;
}

// True for the locales that name no language at all ("C", "C.UTF-8", "POSIX").
bool IsNeutralLocale(const char* value) {
    std::string code;
    // Reading stops at the first non-letter: "C.UTF-8" gives "c", while "en_US" gives "en" and is
    // not neutral. The casts are needed because the character functions are undefined for negative
    // char values.
    for (const char* c = value; *c != '\0' && std::isalpha(static_cast<unsigned char>(*c)); ++c) {
        code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(*c))));
    }
    return code == "c" || code == "posix";
}

template <class T>
void LogParse(const AppDataParseResult<T>& result, const char* file) {
    for (const std::string& warning : result.warnings) {
        engine::Debug::LogWarning(std::string(file) + ": " + warning);
    }
    if (!result.Ok()) {
        engine::Debug::LogError(std::string(file) + " was refused: " + result.error);
    }
}

}  // namespace

DataManager::DataManager(const std::string& configBase)
    : DataManager(JoinUrl(configBase, "data.json"), JoinUrl(configBase, "localization.json")) {}

DataManager::DataManager(std::string gameDataUrl, std::string localizationUrl)
    : GAMEDATA_URL(std::move(gameDataUrl)), LOCALIZATION_URL(std::move(localizationUrl)) {}

// Defined here, where `HttpClient` is a complete type; the header only declares it, and the
// unique_ptr cannot delete an incomplete type.
DataManager::~DataManager() = default;

void DataManager::HoldGameData(Quorvell::Data::GameData data) {
    // The first record wins: a second start-up in the same process downloads again but leaves the
    // held one as it is.
    if (!gameDataHeld) {
        GameData = std::move(data);
        gameDataHeld = true;
    }
}

void DataManager::HoldLocalization(Quorvell::Data::LocalizationData data) {
    if (!localizationHeld) {
        Localization = std::move(data);
        localizationHeld = true;
    }
}

void DataManager::ForgetAppData() {
    GameData = {};
    Localization = {};
    gameDataHeld = false;
    localizationHeld = false;
}

std::string DataManager::JoinUrl(const std::string& configBase, const std::string& file) {
    if (!configBase.empty() && configBase.back() == '/') {
        return configBase + file;
    }
    return configBase + "/" + file;
}

std::string DataManager::DeviceLanguage() {
    std::string language = SystemLanguage::Detect();
    // Unknown can also mean a real language that was not recognised; that name is returned
    // unchanged, and SetPlayerPrefs leaves its mapping to `LocaleOf`.
    if (language == SystemLanguage::kUnknown) {
        const char* variable = LocaleVariable();
        if (variable == nullptr || IsNeutralLocale(variable)) {
            return "English";
        }
    }
    return language;
}

void DataManager::Awake() {
    try {
        InitializeAnalytics();
        SetPlayerPrefs();
        StartRoutine(StartDownloadingAppData());
    } catch (const std::exception& e) {
        onFaulted.Invoke(e.what());
    }
}

void DataManager::InitializeAnalytics() {
    services::AnalyticsService* analytics = services::AnalyticsService::DefaultInstance();
    if (analytics == nullptr) {
        return;
    }
    // The callback captures the service pointer and not `this`, so it does not depend on the
    // component still existing.
    analytics->CheckDependencies([analytics](const auto&) {
        // Whatever the check found, the collection is switched on.
        analytics->SetAnalyticsCollectionEnabled(true);
    });
}

void DataManager::SetPlayerPrefs() {
    if (PlayerPrefsManager::Locale().empty()) {
        PlayerPrefsManager::SetLocale(PlayerPrefsManager::LocaleOf(DeviceLanguage()));
    }
}

engine::Routine DataManager::StartDownloadingAppData() {
    SetStatus(STATUS_LOCALIZATION);
    // A failed download ends its routine normally after raising onConnectionError, so the
    // configuration is still requested, and two failures raise the event twice.
    co_await DownloadAppData(LOCALIZATION_URL, &DataManager::ParseLocalization);
    SetStatus(STATUS_GAME_DATA);
    co_await DownloadAppData(GAMEDATA_URL, &DataManager::ParseGameData);
}

// `url` is taken by value so that the coroutine frame owns its copy across the suspensions; a
// reference could outlive the caller's string.
engine::Routine DataManager::DownloadAppData(std::string url,
                                             std::function<void(const std::string&)> onDone) {
    if (!http) {
        http = std::make_unique<services::HttpClient>();
    }
    // The callback shares ownership of this slot, so a response arriving after the routine is gone
    // still has somewhere to be written.
    auto response = std::make_shared<std::optional<services::HttpResult>>();
    http->Get(url, [response](const services::HttpResult& result) { *response = result; });
    // Checked once per frame. (A temporary awaiter holding a lambda is destroyed twice by
    // GCC 12's coroutines, so the wait is a plain loop.)
    while (!response->has_value()) {
        co_await engine::NextFrame{};
    }
    const services::HttpResult& result = **response;
    if (!result.Succeeded()) {
        engine::Debug::LogError(result.error + " (" + url + ")");
        onConnectionError.Invoke();
        co_return;
    }
    // A body the parser refuses raises no event here; its holder stays empty and the availability
    // test reports the failure once its attempts are used up.
    if (onDone) {
        onDone(result.body);
    }
    // With no test pending, completing the pair raises nothing here; the next call of
    // CheckForAppData does. The scheduled call is cancelled before the direct one, or
    // onAppDataChecked would be raised twice.
    if (checkAppDataPending && HasGameData() && HasLocalization()) {
        // The pair is complete: the waiting test runs now, not at the end of its wait.
        CancelInvoke("CheckForAppData");
        CheckForAppData();
    }
}

void DataManager::CheckForAppData() {
    checkAppDataPending = false;
    if (HasGameData() && HasLocalization()) {
        onAppDataChecked.Invoke();
        return;
    }
    // The counter passes at 0 to 5, so up to seven tests run, the last about 9 seconds (6 times
    // 1.5) after the first. As it is never reset, a later call with a file still lacking goes
    // straight to onConnectionError.
    if (checkAppDataAttempts < CHECK_APP_DATA_ATTEMPTS_MAX) {
        ++checkAppDataAttempts;
        checkAppDataPending = true;
        Invoke("CheckForAppData", CHECK_APP_DATA_TIMEOUT, [this] { CheckForAppData(); });
        return;
    }
    onConnectionError.Invoke();
}

void DataManager::QuitApplication() {
    if (engine::Application* app = engine::Application::Current()) {
        app->Quit();
    }
}

void DataManager::SetStatus(const std::string& text) {
    if (engine::Text* label = textLoading.Get()) {
        label->SetText(text);
    }
}

void DataManager::ParseLocalization(const std::string& body) {
    auto result = AppDataParser::ParseLocalization(body);
    LogParse(result, "localization.json");
    if (result.Ok()) {
        HoldLocalization(std::move(*result.value));
    }
}

void DataManager::ParseGameData(const std::string& body) {
    auto result = AppDataParser::ParseGameData(body);
    LogParse(result, "data.json");
    if (result.Ok()) {
        HoldGameData(std::move(*result.value));
    }
}
