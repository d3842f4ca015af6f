/*
 * Finds the game's files from the location of the running executable, not from the working
 * directory. InstalledDataDir decides once per process whether this is an installation, and the
 * other functions build on its answer. When it is empty, content and sounds fall back to paths
 * fixed at build time, while fonts have no fallback.
 */
#include "services/common/bundled_files.h"

#include <system_error>

namespace services {

namespace fs = std::filesystem;

fs::path BundledFiles::InstalledDataDir() {
    static const fs::path found = [] {
        std::error_code error;
        const fs::path executable = fs::read_symlink("/proc/self/exe", error);
        if (error) {
            return fs::path();
        }
        // The data folder relative to the folder of the executables, as installed.
        const fs::path data =
            (executable.parent_path() / QUORVELL_DATA_FROM_BIN).lexically_normal();
        // The folder counts as installed only if it holds the content's data.json.
        return fs::is_regular_file(data / "content" / "data.json", error) ? data : fs::path();
    }();
    return found;
}

fs::path BundledFiles::ContentDir() {
    const fs::path installed = InstalledDataDir();
    return installed.empty() ? fs::path(QUORVELL_BUILD_CONTENT_DIR) : installed / "content";
}

fs::path BundledFiles::SoundsDir() {
    const fs::path installed = InstalledDataDir();
    return installed.empty() ? fs::path(QUORVELL_BUILD_SOUNDS_DIR) : installed / "sounds";
}

fs::path BundledFiles::FontsDir() {
    const fs::path installed = InstalledDataDir();
    std::error_code error;
    if (installed.empty() || !fs::is_directory(installed / "fonts", error)) {
        return {};
    }
    return installed / "fonts";
}

}  // namespace services
