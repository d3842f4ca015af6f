#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/scene_event.h"
#include "engine/ui/text.h"
#include "game/data/game_data.h"
#include "game/data/localization_data.h"

namespace services {
class HttpClient;
}

/// The start-up of the game: switches analytics on, makes sure a display language is stored,
/// downloads `localization.json` and then `data.json` from the configuration endpoint, and
/// tells the start scene when both are held (or that they could not be had). It holds the
/// two parsed files for the whole process.
class DataManager : public engine::Component {
public:
    /// Seconds of game time between two availability tests.
    static constexpr float CHECK_APP_DATA_TIMEOUT = 1.5f;
    /// Availability tests after the first one.
    static constexpr std::uint16_t CHECK_APP_DATA_ATTEMPTS_MAX = 6;

    /// Scene setting: the start screen's status line (may be empty).
    engine::Handle<engine::Text> textLoading;
    /// Raised when a download fails and when the availability test gives up.
    engine::SceneEvent<> onConnectionError;
    /// Raised when both files are parsed and held.
    engine::SceneEvent<> onAppDataChecked;
    /// Raised with the message of a failed start-up step.
    engine::SceneEvent<std::string> onFaulted;

    /// The address of `data.json`.
    const std::string GAMEDATA_URL;
    /// The address of `localization.json`.
    const std::string LOCALIZATION_URL;
    /// Repeated availability tests made so far; never reset.
    std::uint16_t checkAppDataAttempts = 0;
    /// True while a repeated availability test is scheduled.
    bool checkAppDataPending = false;

    /// The parsed `data.json`; all zero until parsed (see HasGameData).
    static Quorvell::Data::GameData GameData;
    /// The parsed `localization.json`; empty until parsed (see HasLocalization).
    static Quorvell::Data::LocalizationData Localization;

    /// A start-up that downloads `configBase` + "/data.json" and "/localization.json"
    /// (`configBase` an http, https or file:// address of a folder, with or without a
    /// trailing slash).
    explicit DataManager(const std::string& configBase);
    /// A start-up with the two addresses given.
    DataManager(std::string gameDataUrl, std::string localizationUrl);
    ~DataManager() override;

    /// True once `data.json` is parsed and held.
    static bool HasGameData() { return gameDataHeld; }
    /// True once `localization.json` is parsed and held.
    static bool HasLocalization() { return localizationHeld; }
    /// Holds `data` as the configuration unless one is held already (the holders are never
    /// replaced). The start-up's own completion action; tests hand configurations in here.
    static void HoldGameData(Quorvell::Data::GameData data);
    /// Holds `data` as the translations unless they are held already.
    static void HoldLocalization(Quorvell::Data::LocalizationData data);
    /// Empties both holders, as at a new start of the process (tests only).
    static void ForgetAppData();

    /// The address of `file` in the folder `configBase`.
    static std::string JoinUrl(const std::string& configBase, const std::string& file);
    /// The device's language as `Const::Lang` names it; a locale that names no language (C,
    /// POSIX or none set) counts as English.
    static std::string DeviceLanguage();

    /// Runs the start-up steps: InitializeAnalytics, SetPlayerPrefs, StartDownloadingAppData.
    void Awake() override;

    /// Checks the analytics service's dependencies and switches its collection on afterwards.
    void InitializeAnalytics();
    /// Stores the locale of the device's language as the locale when none is stored yet
    /// (PlayerPrefsManager::LocaleOf: English for a language the game has no texts for).
    void SetPlayerPrefs();
    /// Downloads the translations, then the configuration, showing each step on the status line.
    engine::Routine StartDownloadingAppData();
    /// Downloads `url`; hands the body to `onDone`, or logs the client's error and raises
    /// onConnectionError.
    engine::Routine DownloadAppData(std::string url,
                                    std::function<void(const std::string&)> onDone);
    /// Raises onAppDataChecked when both files are held; otherwise tries again after
    /// CHECK_APP_DATA_TIMEOUT up to CHECK_APP_DATA_ATTEMPTS_MAX times, then raises
    /// onConnectionError. While a try is waiting, the download that completes the pair runs
    /// it at once instead of leaving the player on the start screen until the next one.
    void CheckForAppData();
    /// Ends the application (the error panel's button).
    void QuitApplication();

private:
    void SetStatus(const std::string& text);
    static void ParseLocalization(const std::string& body);
    static void ParseGameData(const std::string& body);

    std::unique_ptr<services::HttpClient> http;

    static bool gameDataHeld;
    static bool localizationHeld;
};
