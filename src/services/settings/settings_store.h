#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "services/settings/settings_error.h"

namespace services {

/// The local key/value settings of the player's device: strings, integers and floats by key,
/// kept in ONE file (`settings.json`) in a data folder. Values change in memory; `Flush()` writes
/// them to disk atomically (a temp file in the same folder, fsync, rename over the file, fsync of
/// the folder), so a crash during a write leaves the previous file intact.
///
/// At construction the file is read. A file that is not valid settings JSON is set aside under a
/// new name (`settings.json.damaged-<UTC timestamp>`), the store starts empty, and the fault is
/// reported by `LoadProblem()` so that the caller can log or show it. A temp file left over by an
/// interrupted write is removed and never read.
///
/// A key holds one type at a time; reading it as another type gives the default (as a key that
/// was never written). Safe to use from several threads, though the game uses it on the main one.
class SettingsStore {
public:
    /// The store of `folder`/`fileName`; the folder is created on the first flush if needed.
    explicit SettingsStore(std::filesystem::path folder, std::string fileName = "settings.json");
    /// Flushes unsaved changes (errors are swallowed here; call Flush to see them).
    ~SettingsStore();

    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    /// The string of `key`, or `fallback` when absent or not a string.
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    /// The integer of `key`, or `fallback` when absent or not an integer.
    int GetInt(const std::string& key, int fallback = 0) const;
    /// The float of `key`, or `fallback` when absent or not a number.
    float GetFloat(const std::string& key, float fallback = 0.0f) const;

    /// Sets `key` to a string (in memory until Flush).
    void SetString(const std::string& key, const std::string& value);
    /// Sets `key` to an integer (in memory until Flush).
    void SetInt(const std::string& key, int value);
    /// Sets `key` to a float (in memory until Flush); NaN and infinities are stored as 0.
    void SetFloat(const std::string& key, float value);

    /// True when `key` holds a value of any type.
    bool HasKey(const std::string& key) const;
    /// Removes `key` (in memory until Flush).
    void DeleteKey(const std::string& key);
    /// Removes every key (in memory until Flush).
    void DeleteAll();
    /// Writes the values to disk atomically when they changed since the last flush; throws
    /// SettingsError when the file cannot be written (the values stay in memory, and a later
    /// flush tries again).
    void Flush();

    /// The keys held, sorted.
    std::vector<std::string> Keys() const;
    /// The settings file's path.
    const std::filesystem::path& FilePath() const { return file; }
    /// What went wrong when the file was read at construction (a damaged file set aside, an
    /// unreadable file, entries of unsupported types dropped), or nothing.
    const std::optional<std::string>& LoadProblem() const { return loadProblem; }
    /// Where a damaged file was moved at construction, or nothing.
    const std::optional<std::filesystem::path>& SetAsidePath() const { return setAside; }

private:
    using Value = std::variant<std::string, int, float>;

    void Load();
    void SetAside(const std::string& reason);
    void WriteLocked();

    std::filesystem::path folder;
    std::filesystem::path file;
    mutable std::mutex mutex;
    std::map<std::string, Value> values;
    bool dirty = false;
    std::optional<std::string> loadProblem;
    std::optional<std::filesystem::path> setAside;
};

}  // namespace services
