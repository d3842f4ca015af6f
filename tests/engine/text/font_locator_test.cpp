#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/text/font_locator.h"
#include "engine/text/font_not_found_error.h"
#include "engine/text/sdl/sdl_text_rasterizer.h"

namespace {

using engine::FontLocator;
using engine::FontNotFoundError;

class EmptyFolder {
public:
    EmptyFolder()
        : path(std::filesystem::temp_directory_path() /
               ("quorvell-fonts-" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()))) {
        std::filesystem::create_directories(path);
    }
    ~EmptyFolder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

TEST(FontLocatorTest, AMissingFontIsAnErrorThatNamesTheFileAndThePackageToInstall) {
    EmptyFolder empty;
    FontLocator locator({empty.path.string()});
    try {
        locator.Find(FontLocator::REGULAR_FONT);
        FAIL() << "an empty folder cannot hold the font";
    } catch (const FontNotFoundError& error) {
        std::string message = error.what();
        EXPECT_NE(message.find("DejaVuSans.ttf"), std::string::npos) << message;
        EXPECT_NE(message.find("fonts-dejavu-core"), std::string::npos) << message;
        EXPECT_NE(message.find(empty.path.string()), std::string::npos) << message;
        EXPECT_EQ(error.FileName(), "DejaVuSans.ttf");
    }
    EXPECT_THROW(engine::SdlTextRasterizer{locator}, FontNotFoundError);
}

TEST(FontLocatorTest, TheSystemFoldersHoldBothInterfaceFaces) {
    FontLocator locator;
    EXPECT_TRUE(std::filesystem::is_regular_file(locator.Find(FontLocator::REGULAR_FONT)));
    EXPECT_TRUE(std::filesystem::is_regular_file(locator.Find(FontLocator::BOLD_FONT)));
}

TEST(FontLocatorTest, AFontInAFolderBelowASearchedOneIsFound) {
    EmptyFolder root;
    std::filesystem::path nested = root.path / "truetype" / "dejavu";
    std::filesystem::create_directories(nested);
    std::filesystem::copy_file(FontLocator().Find(FontLocator::BOLD_FONT),
                               nested / FontLocator::BOLD_FONT);
    EXPECT_EQ(FontLocator({root.path.string()}).Find(FontLocator::BOLD_FONT),
              (nested / FontLocator::BOLD_FONT).string());
}

}  // namespace
