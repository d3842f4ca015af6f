/*
 * Resolves a font file name to a path by trying a list of folders in order and stopping at the
 * first hit. Each folder is checked directly before its subfolders are walked, and an empty string
 * from that search means "try the next one". When the list runs out, the error carries the folders
 * tried.
 */
#include "engine/text/font_locator.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/text/font_not_found_error.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Looks for `fileName` in `folder` and, failing that, anywhere below it.
std::string FindIn(const fs::path& folder, const std::string& fileName) {
    // The error_code overloads report failure without throwing, so a folder that is missing or
    // unreadable simply yields no match.
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        return {};
    }
    fs::path direct = folder / fileName;
    if (fs::is_regular_file(direct, error)) {
        return direct.string();
    }
    auto options = fs::directory_options::skip_permission_denied;
    // Folders without read permission are skipped; another error while advancing ends the walk of
    // this folder.
    for (fs::recursive_directory_iterator it(folder, options, error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().filename() == fileName && it->is_regular_file(error)) {
            return it->path().string();
        }
    }
    return {};
}

}  // namespace

FontLocator::FontLocator() : folders(SystemFolders()) {}

FontLocator::FontLocator(std::vector<std::string> searchFolders)
    : folders(std::move(searchFolders)) {}

std::vector<std::string> FontLocator::SystemFolders() {
    std::vector<std::string> list = {
        "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
        "/usr/share/fonts/truetype",        "/usr/share/fonts",        "/usr/local/share/fonts",
    };
    // With HOME unset or empty the user folders are left out, as they would otherwise become paths
    // at the filesystem root.
    if (const char* home = std::getenv("HOME"); home && *home) {
        list.push_back(std::string(home) + "/.local/share/fonts");
        list.push_back(std::string(home) + "/.fonts");
    }
    return list;
}

std::string FontLocator::Find(const std::string& fileName) const {
    for (const auto& folder : folders) {
        std::string found = FindIn(folder, fileName);
        if (!found.empty()) {
            return found;
        }
    }
    throw FontNotFoundError(fileName, folders);
}

}  // namespace engine
