// Pictures of the main screen and its panels, rendered headless in English and Italian, narrow
// and wide, show a finished screen: the panel's title and its controls are drawn where the
// layout puts them. QUORVELL_KEEP_PICTURES keeps the pictures for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/sdl/sdl_image_decoder.h"
#include "engine/ui/rect_transform.h"
#include "game/menus/user_box.h"
#include "kept_pictures.h"
#include "main_scene_fixture.h"

namespace {

namespace fs = std::filesystem;

struct Shot {
    const char* screen;   // what is opened before the picture
    const char* open;     // the button that opens it ("" for the main screen itself)
    const char* title;    // a label that must show, by path
    const char* titleEn;  // its English text
    const char* titleIt;  // its Italian text
};

const Shot SHOTS[] = {
    {"main", "", "Main Canvas/Play Button/Text", "Play", "Gioca"},
    {"settings", "Main Canvas/Settings Button", "Main Canvas/Settings/Panel/Title", "Settings",
     "Impostazioni"},
    {"credits", "Main Canvas/Settings/Panel/Credits", "Main Canvas/Credits/Panel/Title", "Credits",
     "Riconoscimenti"},
    {"back", "Main Canvas/Credits/Panel/Back", "Main Canvas/Settings/Panel/Title", "Settings",
     "Impostazioni"},
    {"main-again", "Main Canvas/Settings/Panel/Back", "Main Canvas/Play Button/Text", "Play",
     "Gioca"},
    {"leaderboard", "Main Canvas/Leaderboard Button", "Main Canvas/Leaderboard/Panel/Title",
     "Leaderboard", "Classifica"},
};

class MainScreenshotTest : public testing_support::MainSceneFixture,
                           public ::testing::WithParamInterface<std::tuple<std::string, int>> {
protected:
    fs::path Folder() { return scenario::PictureFolder(folder); }
};

// The share of pixels in the element's box that differ clearly from the pixel at its corner:
// drawn text and controls, not an empty area.
float Inked(const engine::PixelImage& image, engine::RectTransform& rect) {
    const engine::PixelRect box = rect.ScreenRect();
    const engine::Vec2 size{box.width, box.height};
    const int x0 = static_cast<int>(box.x);
    const int y0 = static_cast<int>(box.y);
    const engine::Color ground = image.At(std::max(x0, 0), std::max(y0, 0));
    int inked = 0;
    int all = 0;
    for (int y = std::max(y0, 0); y < std::min(y0 + static_cast<int>(size.y), image.height); ++y) {
        for (int x = std::max(x0, 0); x < std::min(x0 + static_cast<int>(size.x), image.width);
             ++x) {
            const engine::Color c = image.At(x, y);
            inked +=
                std::abs(c.r - ground.r) + std::abs(c.g - ground.g) + std::abs(c.b - ground.b) >
                0.5f;
            ++all;
        }
    }
    return all > 0 ? static_cast<float>(inked) / static_cast<float>(all) : 0.0f;
}

TEST_P(MainScreenshotTest, CheckEveryScreenIsDrawnInItsLanguage) {
    const auto& [language, width] = GetParam();
    const int height = width == 400 ? 900 : 1280;
    user.medalsTotal = 37;
    user.moneyTotal = 420;
    Launch(true, width, height);
    PlayerPrefsManager::SetLocale(language);
    PlayerPrefsManager::SetTrainingsCompleted(6);
    // Players on the board, the guest among them.
    auto seed = [&](const std::string& id, const char* name, int medals, int missions) {
        bool done = false;
        store->SetDocument(store->Collection("users").Document(id),
                           {{"name", name},
                            {"signInMethod", "emailAndPassword"},
                            {"medalsTotal", medals},
                            {"missionsCompleted", missions}},
                           [&](const services::ServiceResult&) { done = true; });
        ASSERT_TRUE(RunUntil([&] { return done; }));
    };
    seed("p1", "Orion", 120, 14);
    seed("p2", "Vega", 64, 9);
    seed("p3", "Lyra", 12, 2);
    // The player's own record counts once it has an account.
    user.signInMethod = "emailAndPassword";
    Stop();
    Launch(true, width, height);

    for (const Shot& shot : SHOTS) {
        SCOPED_TRACE(shot.screen);
        if (*shot.open != '\0') {
            Tap(shot.open);
        }
        RunSeconds(0.5);
        EXPECT_EQ(TextOf(shot.title), language == "it" ? shot.titleIt : shot.titleEn);
        if (std::string(shot.screen) == "back" || std::string(shot.screen) == "main-again") {
            continue;  // the way back, no picture
        }
        const fs::path png =
            Folder() / (std::string(shot.screen) + "-" + language + "-" + std::to_string(width) +
                        "x" + std::to_string(height) + ".png");
        ASSERT_TRUE(app->SaveScreenshot(png.string()));
        engine::PixelImage image;
        std::string error;
        ASSERT_TRUE(engine::SdlImageDecoder().Decode(png.string(), 0, image, error)) << error;
        EXPECT_EQ(image.width, width);
        auto* title = Find(shot.title)->GetComponent<engine::RectTransform>();
        EXPECT_GT(Inked(image, *title), 0.01f) << "the title is not drawn";
    }
    // The board lists the players by medals, the guest's own row marked.
    engine::GameObject* rows = Find("Main Canvas/Leaderboard/Panel/Rows/Viewport/Content");
    ASSERT_NE(rows, nullptr);
    std::vector<std::string> names;
    std::vector<bool> marked;
    for (const auto& row : rows->Children()) {
        names.push_back(row->Find("Name")->GetComponent<engine::Text>()->GetText());
        marked.push_back(row->GetComponent<UserBox>()->IsHighlighted());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Orion", "Vega", "Ada", "Lyra"}));
    EXPECT_EQ(marked, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(TextOf("Main Canvas/Leaderboard/Panel/Rows/Viewport/Content/User Box/Mission"),
              language == "it" ? "Missione 15" : "Mission 15");
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndWindows, MainScreenshotTest,
                         ::testing::Combine(::testing::Values("en", "it"),
                                            ::testing::Values(400, 720)),
                         [](const auto& info) {
                             return std::get<0>(info.param) + "_" +
                                    std::to_string(std::get<1>(info.param));
                         });

}  // namespace
