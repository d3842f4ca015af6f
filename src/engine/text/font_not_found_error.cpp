/*
 * Builds the whole message before the base class is constructed, since std::runtime_error takes
 * its text at construction, and keeps the file name separately for callers.
 */
#include "engine/text/font_not_found_error.h"

namespace engine {

namespace {

std::string Describe(const std::string& fileName, const std::vector<std::string>& searched) {
    std::string folders;
    for (const auto& folder : searched) {
        // The separator goes before each folder but the first: "a" and "b" become "a, b".
        folders += folders.empty() ? folder : ", " + folder;
    }
    return "the font " + fileName +
           " was not found (searched: " + (folders.empty() ? std::string("no folders") : folders) +
           "); install the Debian package " + FontNotFoundError::FONT_PACKAGE +
           " (sudo apt-get install " + FontNotFoundError::FONT_PACKAGE + ")";
}

}  // namespace

FontNotFoundError::FontNotFoundError(const std::string& file,
                                     const std::vector<std::string>& searched)
    : std::runtime_error(Describe(file, searched)), fileName(file) {}

}  // namespace engine
