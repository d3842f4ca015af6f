#pragma once

#include <filesystem>

namespace services {

/// Where the files that come with the game are: the content (data.json, localization.json,
/// sprites, levels), the made sounds and the fonts. An installed executable finds them under
/// its prefix (<prefix>/share/quorvell/...); one run from a build tree finds the source
/// tree's content and the build's sounds.
class BundledFiles {
public:
    /// <prefix>/share/quorvell when the running executable is installed, else empty.
    static std::filesystem::path InstalledDataDir();
    /// The content folder.
    static std::filesystem::path ContentDir();
    /// The folder of the made sounds.
    static std::filesystem::path SoundsDir();
    /// The installed fonts folder, or empty (then the system's fonts are used).
    static std::filesystem::path FontsDir();
};

}  // namespace services
