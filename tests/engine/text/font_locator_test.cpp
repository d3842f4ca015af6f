/*
 * Looks for fonts in an empty temporary folder, in the default system folders and in a nested
 * folder made for the purpose. The tests that search the system folders pass only where the DejaVu
 * fonts are installed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/text/font_locator.h"
#include "engine/text/font_not_found_error.h"
#include "engine/text/sdl/sdl_text_rasterizer.h"
#include "services/settings/temp_folder.h"

namespace {

using engine::FontLocator;
using engine::FontNotFoundError;
using testing_support::TempFolder;

TEST(FontLocatorTest, AMissingFontIsAnErrorThatNamesTheFileAndThePackageToInstall) {
    const TempFolder empty;
    FontLocator locator({empty.Path().string()});
    try {
        locator.Find(FontLocator::REGULAR_FONT);
        // Reached only if Find returns instead of throwing.
        FAIL() << "an empty folder cannot hold the font";
    } catch (const FontNotFoundError& error) {
        std::string message = error.what();
        EXPECT_NE(message.find("DejaVuSans.ttf"), std::string::npos) << message;
        EXPECT_NE(message.find("fonts-dejavu-core"), std::string::npos) << message;
        EXPECT_NE(message.find(empty.Path().string()), std::string::npos) << message;
        EXPECT_EQ(error.FileName(), "DejaVuSans.ttf");
    }
    // The rasterizer looks its font up while being constructed, so the error appears there and not
    // at the first text drawn.
    EXPECT_THROW(engine::SdlTextRasterizer{locator}, FontNotFoundError);
}

TEST(FontLocatorTest, TheSystemFoldersHoldBothInterfaceFaces) {
    FontLocator locator;
    EXPECT_TRUE(std::filesystem::is_regular_file(locator.Find(FontLocator::REGULAR_FONT)));
    EXPECT_TRUE(std::filesystem::is_regular_file(locator.Find(FontLocator::BOLD_FONT)));
}

TEST(FontLocatorTest, AFontInAFolderBelowASearchedOneIsFound) {
    const TempFolder root;
    std::filesystem::path nested = root.Path() / "truetype" / "dejavu";
    std::filesystem::create_directories(nested);
    // The file to copy comes from a default locator, and the search then starts two levels above
    // the copy.
    std::filesystem::copy_file(FontLocator().Find(FontLocator::BOLD_FONT),
                               nested / FontLocator::BOLD_FONT);
    EXPECT_EQ(FontLocator({root.Path().string()}).Find(FontLocator::BOLD_FONT),
              (nested / FontLocator::BOLD_FONT).string());
}

}  // namespace
