/*
 * Keeps settings in a map guarded by a mutex and mirrors them in one JSON file. Construction loads
 * the file, or moves a damaged one out of the way; the setters change only the map and mark it
 * dirty; Flush, also run by the destructor, rewrites the whole file when that mark is set. The
 * write goes through a temp file that replaces the real one in a single step, so the order of
 * write, sync and rename is what protects the old contents.
 */
#include "services/settings/settings_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <utility>

#include "services/common/json_float.h"

namespace services {

namespace {

namespace fs = std::filesystem;

std::string SystemReason(int error) {
    return std::strerror(error);
}

// The format has no colons or spaces, which suits a file name, and its 16 characters plus the
// terminator fit the buffer.
std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
    return buffer;
}

// Appends to the name instead of replacing the extension: settings.json becomes settings.json.tmp.
// Staying in the same folder keeps both names on one file system, without which rename fails.
fs::path TempPath(const fs::path& file) {
    fs::path temp = file;
    temp += ".tmp";
    return temp;
}

// Writes all of `data` to `fd`, retrying on interruptions and partial writes.
bool WriteAll(int fd, const std::string& data) {
    // Counts the bytes already accepted: if 10 bytes are due and the first call takes 6, the next
    // one sends the remaining 4 from offset 6.
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// A rename changes the folder, not the file, so syncing the file alone does not make the new name
// survive a power loss.
bool SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot sync folders
    ::close(fd);
    return ok;
}

}  // namespace

// `file` is built from the member `folder`, since `folderPath` has already been moved from; this
// needs `folder` to be declared before `file`. Load takes no lock because no other thread can know
// the object yet.
SettingsStore::SettingsStore(fs::path folderPath, std::string fileName)
    : folder(std::move(folderPath)), file(folder / fileName) {
    Load();
}

// An exception that left the destructor would end the program, hence the catch-all.
SettingsStore::~SettingsStore() {
    try {
        Flush();
    } catch (...) {
        // Nothing can be reported from a destructor; an explicit Flush reports the fault.
    }
}

void SettingsStore::Load() {
    std::error_code ec;
    const fs::path temp = TempPath(file);
    if (fs::exists(temp, ec)) {
        // An interrupted write: the real file (if any) still holds the last complete flush.
        fs::remove(temp, ec);
    }
    if (!fs::exists(file, ec)) {
        return;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        SetAside("it could not be opened for reading");
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        SetAside("it could not be read");
        return;
    }
    nlohmann::json root;
    try {
        // An empty file fails here too, as empty text is not a JSON value, and is set aside like
        // other damage.
        root = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::exception& error) {
        // parse_error for the syntax, out_of_range for a number beyond a double (1e400)
        SetAside(std::string("it is not valid JSON (") + error.what() + ")");
        return;
    }
    if (!root.is_object()) {
        SetAside(std::string("its root is ") + root.type_name() + ", not an object");
        return;
    }
    std::vector<std::string> dropped;
    for (auto it = root.begin(); it != root.end(); ++it) {
        const auto& v = it.value();
        if (v.is_string()) {
            // The parser stores non-negative integers as unsigned and is_number_integer() is true
            // for both kinds, so this branch gets the negative ones and the next gets the rest.
            values[it.key()] = v.get<std::string>();
        } else if (v.is_number_integer() && !v.is_number_unsigned()) {
            const auto n = v.get<std::int64_t>();
            if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) {
                values[it.key()] = static_cast<int>(n);
            } else {
                dropped.push_back(it.key());
            }
        } else if (v.is_number_unsigned()) {
            const auto n = v.get<std::uint64_t>();
            // 2147483647 is kept; 3000000000 does not fit an int and is dropped rather than
            // wrapped to a different number.
            if (n <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
                values[it.key()] = static_cast<int>(n);
            } else {
                dropped.push_back(it.key());
            }
        } else if (v.is_number_float()) {
            if (const std::optional<float> f = FloatFromJson(v.get<double>())) {
                values[it.key()] = *f;
            } else {
                dropped.push_back(it.key());
            }
        } else {
            // Booleans, nulls, lists and nested objects have no counterpart in Value.
            dropped.push_back(it.key());
        }
    }
    // One bad entry costs only itself, not the whole file. Loading does not set `dirty`, so
    // dropped entries stay on disk until a later change is flushed, which writes the map alone.
    if (!dropped.empty()) {
        std::string list;
        for (const auto& key : dropped) {
            list += (list.empty() ? "" : ", ") + key;
        }
        loadProblem = "Settings file " + file.string() +
                      ": entries of unsupported type were dropped: " + list;
    }
}

void SettingsStore::SetAside(const std::string& reason) {
    values.clear();
    fs::path target = file;
    target += ".damaged-" + UtcStamp();
    std::error_code ec;
    // rename would silently replace an existing target, so a free name is looked for: a second
    // damaged file within the same second gets the suffix "-1", the next "-2".
    for (int n = 1; fs::exists(target, ec) && n < 1000; ++n) {
        target = file;
        target += ".damaged-" + UtcStamp() + "-" + std::to_string(n);
    }
    fs::rename(file, target, ec);
    // The damaged file then stays under its own name and SetAsidePath() remains empty.
    if (ec) {
        loadProblem = "Settings file " + file.string() + " is damaged: " + reason +
                      "; it could not be set aside (" + ec.message() +
                      "); the settings start empty";
        return;
    }
    setAside = target;
    SyncFolder(folder);
    loadProblem = "Settings file " + file.string() + " is damaged: " + reason +
                  "; it was set aside as " + target.string() + " and the settings start empty";
}

std::string SettingsStore::GetString(const std::string& key, const std::string& fallback) const {
    std::lock_guard lock(mutex);
    const auto it = values.find(key);
    if (it == values.end()) {
        return fallback;
    }
    // get_if matches the exact type, so a key holding the int 5 gives the fallback here, not "5".
    const auto* s = std::get_if<std::string>(&it->second);
    return s ? *s : fallback;
}

int SettingsStore::GetInt(const std::string& key, int fallback) const {
    std::lock_guard lock(mutex);
    const auto it = values.find(key);
    if (it == values.end()) {
        return fallback;
    }
    const auto* i = std::get_if<int>(&it->second);
    return i ? *i : fallback;
}

float SettingsStore::GetFloat(const std::string& key, float fallback) const {
    std::lock_guard lock(mutex);
    const auto it = values.find(key);
    if (it == values.end()) {
        return fallback;
    }
    if (const auto* f = std::get_if<float>(&it->second)) {
        return *f;
    }
    return fallback;
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex);
    values[key] = value;
    dirty = true;
}

void SettingsStore::SetInt(const std::string& key, int value) {
    std::lock_guard lock(mutex);
    values[key] = value;
    dirty = true;
}

void SettingsStore::SetFloat(const std::string& key, float value) {
    std::lock_guard lock(mutex);
    // JSON has no NaN or infinity: the library would write null, and the next Load would drop the
    // key.
    values[key] = std::isfinite(value) ? value : 0.0f;
    dirty = true;
}

bool SettingsStore::HasKey(const std::string& key) const {
    std::lock_guard lock(mutex);
    return values.count(key) > 0;
}

void SettingsStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(mutex);
    // Deleting an absent key leaves the store unchanged, so it does not cause a write.
    if (values.erase(key) > 0) {
        dirty = true;
    }
}

void SettingsStore::DeleteAll() {
    std::lock_guard lock(mutex);
    values.clear();
    dirty = true;
}

std::vector<std::string> SettingsStore::Keys() const {
    std::lock_guard lock(mutex);
    std::vector<std::string> keys;
    for (const auto& entry : values) {
        keys.push_back(entry.first);
    }
    return keys;
}

void SettingsStore::Flush() {
    std::lock_guard lock(mutex);
    if (!dirty) {
        return;
    }
    WriteLocked();
    // Reached only when WriteLocked did not throw; after a failure the mark stays set and the next
    // Flush writes again.
    dirty = false;
}

// The caller must hold `mutex`, which is not recursive, so locking it here or calling a public
// getter would deadlock.
void SettingsStore::WriteLocked() {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        throw SettingsError("Cannot create the settings folder " + folder.string() + ": " +
                            ec.message());
    }
    nlohmann::json root = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        if (const auto* s = std::get_if<std::string>(&value)) {
            root[key] = *s;
        } else if (const auto* i = std::get_if<int>(&value)) {
            root[key] = *i;
        } else {
            root[key] = FloatForJson(std::get<float>(value));
        }
    }
    const std::string text = root.dump(2) + "\n";

    const fs::path temp = TempPath(file);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        throw SettingsError("Cannot write the settings file " + temp.string() + ": " +
                            SystemReason(errno));
    }
    // Shared exit for failures after the temp file exists: it removes that file and throws. The
    // error number is saved first because unlink may overwrite it.
    const auto fail = [&](const char* step) {
        const int error = errno;
        ::unlink(temp.c_str());
        throw SettingsError(std::string("Cannot ") + step + " the settings file " + temp.string() +
                            ": " + SystemReason(error));
    };
    if (!WriteAll(fd, text)) {
        ::close(fd);
        fail("write");
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the real name
    // pointing at an empty or partial file.
    if (::fsync(fd) != 0) {
        ::close(fd);
        fail("sync");
    }
    if (::close(fd) != 0) {
        fail("close");
    }
    // The replacement is atomic: whoever opens the settings file finds either the old contents or
    // the new, never a mixture.
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        fail("rename");
    }
    if (!SyncFolder(folder)) {
        // The data is in the file; only the rename's durability is in doubt.
        throw SettingsError("Cannot sync the settings folder " + folder.string() + ": " +
                            SystemReason(errno));
    }
}

}  // namespace services
