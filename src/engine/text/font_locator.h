#pragma once

#include <string>
#include <vector>

namespace engine {

/// Finds font files by name in a list of folders (the usual system font folders unless told
/// otherwise), without fontconfig.
class FontLocator {
public:
    /// The regular face the interface uses.
    static constexpr const char* REGULAR_FONT = "DejaVuSans.ttf";
    /// The bold face the interface uses.
    static constexpr const char* BOLD_FONT = "DejaVuSans-Bold.ttf";

    /// Searches the system's font folders.
    FontLocator();
    /// Searches exactly these folders, in order (each one and the folders inside it).
    explicit FontLocator(std::vector<std::string> folders);

    /// The full path of `fileName`; throws FontNotFoundError naming the package to install.
    std::string Find(const std::string& fileName) const;
    /// The folders searched, in order.
    const std::vector<std::string>& Folders() const { return folders; }
    /// The system's font folders: the DejaVu folders first, then the common font roots and the
    /// user's own font folders.
    static std::vector<std::string> SystemFolders();

private:
    std::vector<std::string> folders;
};

}  // namespace engine
