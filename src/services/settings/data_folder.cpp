/*
 * Picks the data folder by trying its sources in order and taking the first usable one. Both
 * overloads run the same search; the first merely plugs in std::getenv.
 */
#include "services/settings/data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace services {

namespace fs = std::filesystem;

fs::path DataFolder::Default() {
    return Default([](const char* name) -> const char* { return std::getenv(name); });
}

fs::path DataFolder::Default(const EnvironmentReader& environment) {
    const char* xdg = environment("XDG_DATA_HOME");
    // The XDG base directory rules ignore an empty or relative value.
    if (xdg != nullptr && xdg[0] == '/') {
        return fs::path(xdg) / kAppFolder;
    }
    std::string home;
    if (const char* h = environment("HOME"); h != nullptr && h[0] != '\0') {
        // The entry belongs to the C library and a later lookup may overwrite it, so its text is
        // copied at once.
        home = h;
    } else if (const passwd* entry = ::getpwuid(::getuid());
               entry != nullptr && entry->pw_dir != nullptr && entry->pw_dir[0] != '\0') {
        home = entry->pw_dir;
    }
    if (home.empty()) {
        return fs::path("quorvell-data");
    }
    return fs::path(home) / ".local" / "share" / kAppFolder;
}

}  // namespace services
