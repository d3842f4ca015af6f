// Pictures of the editor's control panel open on a rotating sentinel on a path, and of the
// first tutorial panel with its highlight, in English and Italian, narrow and wide. The files
// are kept in the build folder when QUORVELL_KEEP_PICTURES is set, for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "editor_scenario.h"
#include "engine/render/sdl/sdl_image_decoder.h"
#include "game/editor/editor_manager.h"
#include "game/editor/editor_object.h"
#include "kept_pictures.h"
#include "services/settings/temp_folder.h"

namespace {

// One parameter case. The language and size configure the editor, name the picture files and,
// without the height, name the test case.
struct Shot {
    std::string language;
    int width;
    int height;
};

class EditorPanelScreenshotTest : public ::testing::TestWithParam<Shot> {
protected:
    // Both pictures of a comparison come from setups made here, so they share language and window
    // size and can be compared pixel by pixel.
    EditorSetup DrawnSetup(bool tutorial) const {
        EditorSetup setup = editor_scenario::Setup();
        setup.language = GetParam().language;
        setup.width = GetParam().width;
        setup.height = GetParam().height;
        setup.draw = true;
        setup.tutorial = tutorial;
        return setup;
    }

    // Language and size are part of the name, so the four parameter cases don't overwrite one
    // another's pictures when they share a folder.
    std::filesystem::path PicturePath(const std::string& what) const {
        return scenario::PictureFolder(temp) / scenario::PictureName(what, GetParam().language,
                                                                     GetParam().width,
                                                                     GetParam().height);
    }

    // Rows of the picture's middle column that differ from the editor's field with the
    // control panel closed: the share of the screen height the open panel covers.
    static float CoveredShare(const engine::PixelImage& open, const engine::PixelImage& closed) {
        const int x = open.width / 2;
        int differing = 0;
        for (int y = 0; y < open.height; ++y) {
            const engine::Color a = open.At(x, y);
            const engine::Color b = closed.At(x, y);
            // The three channel differences are added up, and small deviations are ignored: 0.01
            // in each channel gives 0.03 and counts as equal, 0.02 in each gives 0.06 and counts
            // as different.
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.05f) {
                ++differing;
            }
        }
        return static_cast<float>(differing) / static_cast<float>(open.height);
    }

    // A failed decode marks the test as failed with the decoder's message but still returns the
    // image, since an ASSERT macro can't be used in a function that returns a value.
    static engine::PixelImage Decode(const std::filesystem::path& png) {
        engine::PixelImage image;
        std::string error;
        EXPECT_TRUE(engine::SdlImageDecoder().Decode(png.string(), 0, image, error)) << error;
        return image;
    }

    // A fixture member, so each test case gets its own folder object, which lives until the
    // pictures have been decoded and compared.
    testing_support::TempFolder temp;
};

}  // namespace

TEST_P(EditorPanelScreenshotTest, TheControlPanelCoversTheFieldWithItsGroups) {
    EditorRunner runner(DrawnSetup(false));
    EditorObject* sentinel = runner.Place("sentinel", {1.0f, 1.0f});
    ASSERT_NE(sentinel, nullptr);
    runner.Frames(2);
    const std::filesystem::path closed = PicturePath("editor-field");
    // The baseline has to be taken before the script runs, because setting a field opens the
    // panel.
    ASSERT_TRUE(runner.Screenshot(closed.string()));

    // sentinel_0 is the id of the first sentinel placed. The script turns on rotation and path but
    // doesn't confirm, which would close the panel before its picture is taken.
    runner.RunScript(EditorScript::Parse(R"([
        {"set-field": "rotation", "object": "sentinel_0", "value": true},
        {"set-field": "path", "object": "sentinel_0", "value": true}
    ])"),
                     {});
    runner.Frames(2);
    ASSERT_EQ(runner.PanelReport()["open"], true);
    const std::filesystem::path open = PicturePath("editor-panel");
    ASSERT_TRUE(runner.Screenshot(open.string()));

    const engine::PixelImage openImage = Decode(open);
    const engine::PixelImage closedImage = Decode(closed);
    // Wrong sizes stop the test here, because CoveredShare reads both images at the same
    // coordinates.
    ASSERT_EQ(openImage.width, GetParam().width);
    ASSERT_EQ(closedImage.height, openImage.height);
    // More than 360 of 900 rows, or 512 of 1280, have to differ.
    EXPECT_GT(CoveredShare(openImage, closedImage), 0.4f);
}

TEST_P(EditorPanelScreenshotTest, TheFirstTutorialPanelShowsOverTheEditor) {
    const std::filesystem::path without = PicturePath("editor-plain");
    {
        // The block ends the plain editor before the one with the tutorial starts. Only its
        // picture file is needed afterwards.
        EditorRunner plain(DrawnSetup(false));
        plain.Frames(2);
        ASSERT_TRUE(plain.Screenshot(without.string()));
    }
    const engine::PixelImage plainImage = Decode(without);

    EditorRunner runner(DrawnSetup(true));
    runner.Frames(2);
    ASSERT_EQ(runner.TutorialReport()["shown"], true);
    const std::filesystem::path shown = PicturePath("editor-tutorial");
    ASSERT_TRUE(runner.Screenshot(shown.string()));
    // The tutorial panel is smaller than the control panel, so the bar is lower: more than 90 of
    // 900 rows.
    EXPECT_GT(CoveredShare(Decode(shown), plainImage), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndWindows, EditorPanelScreenshotTest,
                         ::testing::Values(Shot{"en", 400, 900}, Shot{"it", 400, 900},
                                           Shot{"en", 720, 1280}, Shot{"it", 720, 1280}),
                         [](const ::testing::TestParamInfo<Shot>& info) {
                             // Gives suffixes such as en_400 and it_720. Test names must be
                             // unique, and language plus width is enough for that with these four
                             // cases.
                             return info.param.language + "_" + std::to_string(info.param.width);
                         });
