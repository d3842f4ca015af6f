#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "services/settings/temp_folder.h"

namespace scenario {

// Where a picture test saves what it draws: the folder QUORVELL_KEEP_PICTURES names, for a
// person to look at, else the test's own temporary folder.
inline std::filesystem::path PictureFolder(const testing_support::TempFolder& temp) {
    const char* kept = std::getenv("QUORVELL_KEEP_PICTURES");
    return kept != nullptr && *kept != '\0' ? std::filesystem::path(kept) : temp.Path();
}

// "what-language-WxH.png".
inline std::string PictureName(const std::string& what, const std::string& language, int width,
                               int height) {
    return what + "-" + language + "-" + std::to_string(width) + "x" + std::to_string(height) +
           ".png";
}

}  // namespace scenario
