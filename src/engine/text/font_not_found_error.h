#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

/// A font file the game needs is not on this system. The message names the file, the folders
/// searched and the Debian package that provides it.
class FontNotFoundError : public std::runtime_error {
public:
    /// The package that installs the DejaVu fonts.
    static constexpr const char* FONT_PACKAGE = "fonts-dejavu-core";

    /// The error for `fileName`, searched for in the folders `searched`.
    FontNotFoundError(const std::string& fileName, const std::vector<std::string>& searched);
    /// The font file that was looked for.
    const std::string& FileName() const { return fileName; }

private:
    std::string fileName;
};

}  // namespace engine
