// Pictures of the editor with every object kind placed, in English and Italian, narrow and
// wide: the palette, the placed objects with their labels, the gate's laser, the sentinel's
// cone, a path, the memory bar and the buttons. The files are kept in the build folder when
// QUORVELL_KEEP_PICTURES is set, for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include "game/editor/path_point.h"

#include "editor_scenario.h"
#include "engine/render/sdl/sdl_image_decoder.h"
#include "game/editor/editor_manager.h"
#include "game/editor/editor_object.h"
#include "game/editor/ui_path_manager.h"
#include "kept_pictures.h"
#include "services/settings/temp_folder.h"

namespace {

struct Shot {
    std::string language;
    int width;
    int height;
};

class EditorScreenshotTest : public ::testing::TestWithParam<Shot> {};

// Sum of |difference| between a pixel and the backdrop, over a small square.
float ContrastNear(const engine::PixelImage& image, engine::Vec2 at, int radius) {
    const engine::Color sky = image.At(2, image.height / 2);
    float best = 0.0f;
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const int x = static_cast<int>(at.x) + dx;
            const int y = static_cast<int>(at.y) + dy;
            if (x >= 0 && y >= 0 && x < image.width && y < image.height) {
                const engine::Color c = image.At(x, y);
                best = std::max(
                    best, std::abs(c.r - sky.r) + std::abs(c.g - sky.g) + std::abs(c.b - sky.b));
            }
        }
    }
    return best;
}

}  // namespace

TEST_P(EditorScreenshotTest, EveryObjectKindIsPlacedAndShown) {
    const Shot shot = GetParam();
    EditorSetup setup = editor_scenario::Setup();
    setup.language = shot.language;
    setup.width = shot.width;
    setup.height = shot.height;
    setup.draw = true;
    EditorRunner runner(std::move(setup));
    EditorObject* rock = runner.Place("asteroid", {-2.5f, 4.0f});
    EditorObject* cargo = runner.Place("cargo", {2.5f, 4.0f});
    EditorObject* gate = runner.Place("gate", {-2.5f, 0.5f});
    EditorObject* sentinel = runner.Place("sentinel", {2.5f, 0.5f});
    EditorObject* button = runner.Place("switch", {0.0f, -3.0f});
    ASSERT_TRUE(rock && cargo && gate && sentinel && button);
    runner.Rotate(*sentinel, 3);
    PathPoint* added = runner.AddPathPoint(*cargo);
    ASSERT_NE(added, nullptr);
    ASSERT_TRUE(runner.Manager().pathManager->IsOpen());
    runner.Frames(2);

    const testing_support::TempFolder temp;
    const std::filesystem::path png =
        scenario::PictureFolder(temp) /
        scenario::PictureName("editor", shot.language, shot.width, shot.height);
    ASSERT_TRUE(runner.Screenshot(png.string()));
    engine::PixelImage image;
    std::string error;
    ASSERT_TRUE(engine::SdlImageDecoder().Decode(png.string(), 0, image, error)) << error;
    EXPECT_EQ(image.width, shot.width);
    // Each placed object shows on the field.
    for (const EditorObject* obj : runner.Manager().editorObjects) {
        EXPECT_GT(ContrastNear(image, runner.ToScreen(obj->Position()), 6), 0.3f) << obj->objectId;
    }
    // The laser between the gate and its twin.
    const engine::Vec2 a = runner.ToScreen(gate->Position());
    const engine::Vec2 b = runner.ToScreen(gate->twin->Position());
    EXPECT_GT(ContrastNear(image, {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f}, 3), 0.3f);
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndWindows, EditorScreenshotTest,
                         ::testing::Values(Shot{"en", 400, 900}, Shot{"it", 400, 900},
                                           Shot{"en", 720, 1280}, Shot{"it", 720, 1280}),
                         [](const ::testing::TestParamInfo<Shot>& info) {
                             return info.param.language + "_" + std::to_string(info.param.width);
                         });
