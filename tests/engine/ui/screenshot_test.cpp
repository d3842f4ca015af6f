/*
 * Renders real frames without a window and checks single pixels or counts of pixels against the
 * theme's colours. Render starts an application with one scene, runs two frames and copies the
 * output into `image`, which the helpers then sample through widgets' screen rectangles. `image`
 * is a snapshot, so a test that runs more frames has to call ReadPixels again before looking. The
 * checks compare colours within a tolerance and count pixels against a minimum, so they don't
 * depend on exact glyph shapes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/app/application.h"
#include "engine/app/scene_loader.h"
#include "engine/core/debug.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/default_controls.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_theme.h"
#include "sample_screen.h"

namespace {

// Pictures for a person to look at, kept out of the source tree.
std::string ShotPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / name).string();
}

using engine::Color;
using engine::PixelImage;
using engine::PixelRect;
using engine::UiTheme;

// A headless application drawing with SDL's software renderer, one scene built by `build`.
class UiScreenshotTest : public ::testing::Test {
protected:
    // This must return void because ASSERT_ macros leave the function with a bare return; such a
    // failure ends Render but not the test that called it. The scene lambda refers to the
    // parameter `build`, so "Screen" has to be loaded before Render returns.
    template <class Build>
    void Render(Build build) {
        engine::ApplicationOptions options;
        options.headless = true;
        options.offscreen = true;
        options.width = 540;
        options.height = 960;
        app = std::make_unique<engine::Application>(options);
        app->GetWorld().Scenes().RegisterScene(
            "Screen", [&](engine::SceneBuild& scene) { build(scene.GetScene()); });
        app->GetWorld().Scenes().LoadSceneNow("Screen");
        app->RunFrames(2);
        ASSERT_TRUE(app->Render().Backend().ReadPixels(image));
        ASSERT_EQ(image.width, 540);
    }
    // The pixel at the centre of `rect` moved by a share of its size.
    Color At(const PixelRect& rect, float across, float down) const {
        // Shares run from 0 to 1 and the result is cut to a whole pixel: for x 10 and width 100, a
        // share of 0.5 reads column 60. A share of 1 lands just past the right or bottom edge.
        return image.At(static_cast<int>(rect.x + rect.width * across),
                        static_cast<int>(rect.y + rect.height * down));
    }
    static bool Near(Color a, Color b, float tolerance = 0.08f) {
        // Each channel has to be within the tolerance on its own, so a large miss in one isn't
        // averaged away. Alpha is ignored.
        return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance &&
               std::fabs(a.b - b.b) < tolerance;
    }
    // Pixels inside `rect` much brighter than `background`: text ink.
    int BrightPixels(const PixelRect& rect, Color background) const {
        int count = 0;
        // The right and bottom edges are excluded, so rectangles that touch don't count the same
        // pixel twice.
        for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); ++y) {
            for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x) {
                Color c = image.At(x, y);
                // The margin of 1.2 is on the sum of three channels. Over black, white (3.0)
                // counts and a grey of 0.3 (0.9) doesn't. Over a background whose channels sum to
                // 1.8 or more, nothing can count, since 3.0 is the most a pixel reaches.
                if (c.r + c.g + c.b > background.r + background.g + background.b + 1.2f) {
                    ++count;
                }
            }
        }
        return count;
    }
    static PixelRect ScreenRect(engine::Component* widget) {
        return widget->GetGameObject().GetComponent<engine::RectTransform>()->ScreenRect();
    }
    static PixelRect Beside(const PixelRect& rect, float gap) {
        return {rect.x + rect.width + gap, rect.y, 2.0f, rect.height};
    }
    static Color Over(Color top, Color below) {
        // Ordinary "over" blending onto an opaque colour: a channel of 0.5 with alpha 0.8 over 0
        // gives 0.4. It predicts what a translucent theme colour looks like on screen.
        return {top.r * top.a + below.r * (1 - top.a), top.g * top.a + below.g * (1 - top.a),
                top.b * top.a + below.b * (1 - top.a), 1.0f};
    }

    // Owns the world and so the widgets; pointers taken out of a build callback are good while
    // this lives.
    std::unique_ptr<engine::Application> app;
    PixelImage image;
};

TEST_F(UiScreenshotTest, APanelShowsItsButtonSliderTextAndFieldWhereTheirRectanglesSay) {
    engine::Button* button = nullptr;
    engine::Slider* slider = nullptr;
    engine::Text* text = nullptr;
    engine::InputField* field = nullptr;
    engine::Image* panel = nullptr;
    // The builder fills the outer pointers by reference, so they stay null until Render has loaded
    // the scene.
    Render([&](engine::Scene& scene) {
        engine::GameObject* canvas = engine::DefaultControls::CreateCanvas(scene, "Canvas");
        panel = engine::DefaultControls::CreatePanel(canvas, "Panel", {960, 1400});
        engine::GameObject* p = &panel->GetGameObject();
        text = engine::DefaultControls::CreateText(p, "Title", "Quorvell", 96, {800, 160});
        text->GetRectTransform()->SetAnchoredPosition({0, 450});
        field = engine::DefaultControls::CreateInputField(p, "Name", "Pilot name");
        field->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 200});
        slider = engine::DefaultControls::CreateSlider(p, "Fuel", {640, 64});
        slider->SetValue(0.5f);
        slider->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -50});
        button = engine::DefaultControls::CreateButton(p, "Play", "Play");
        button->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -300});
    });
    // The scene has no backdrop, so the panel blends with the black frame behind it.
    Color panelColor = Over(UiTheme::PANEL, Color::Black());

    PixelRect panelRect = ScreenRect(panel);
    EXPECT_TRUE(Near(At(panelRect, 0.5f, 0.95f), panelColor));
    EXPECT_TRUE(Near(image.At(static_cast<int>(panelRect.x) - 4, 480), Color::Black()));
    // The corner pixel lies inside the rectangle but outside the curve, so black shows through.
    EXPECT_TRUE(Near(At(panelRect, 0.0f, 0.0f), Color::Black()));  // a rounded corner

    PixelRect buttonRect = ScreenRect(button);
    // A tenth of the way across is near the left edge, away from the label in the middle.
    EXPECT_TRUE(Near(At(buttonRect, 0.1f, 0.5f), UiTheme::ACCENT));
    EXPECT_TRUE(Near(image.At(static_cast<int>(buttonRect.x + buttonRect.width + 6),
                              static_cast<int>(buttonRect.y + buttonRect.height / 2)),
                     panelColor));
    // Darkening the reference lowers the bar for ink. If the accent's channels summed to 2.0, the
    // limit would drop from an unreachable 3.2 to 2.6. The plain button colour still can't count,
    // because 0.3 of a sum of at most 3.0 is less than the 1.2 margin.
    EXPECT_GT(BrightPixels(buttonRect, UiTheme::ACCENT * Color(0.7f, 0.7f, 0.7f, 1)), 30);

    PixelRect sliderRect = ScreenRect(slider);
    // At a value of 0.5 the handle sits in the middle, so 0.2 falls in the filled part and 0.8 in
    // the empty part.
    EXPECT_TRUE(Near(At(sliderRect, 0.2f, 0.5f), UiTheme::ACCENT));  // filled half
    EXPECT_TRUE(Near(At(sliderRect, 0.8f, 0.5f), UiTheme::TRACK));   // empty half
    EXPECT_TRUE(Near(At(sliderRect, 0.5f, 0.5f), UiTheme::HANDLE));  // the handle
    EXPECT_TRUE(Near(At(sliderRect, 0.8f, 0.05f), panelColor));      // above the track

    PixelRect textRect = ScreenRect(text);
    EXPECT_GT(BrightPixels(textRect, panelColor), 200);
    // A strip 30 pixels high, starting 8 below the text's box, must hold no ink, so text drawn too
    // low is caught.
    EXPECT_EQ(BrightPixels({textRect.x, textRect.y + textRect.height + 8, textRect.width, 30},
                           panelColor),
              0);

    PixelRect fieldRect = ScreenRect(field);
    EXPECT_TRUE(Near(At(fieldRect, 0.9f, 0.5f), UiTheme::FIELD));
    // One pixel inside the top edge hits the thin outline; the wider tolerance accepts a pixel
    // partly blended with its neighbours.
    EXPECT_TRUE(Near(image.At(static_cast<int>(fieldRect.x + fieldRect.width / 2),
                              static_cast<int>(fieldRect.y) + 1),
                     UiTheme::FIELD_OUTLINE, 0.15f));
    // The hint is counted by its own colour, not by brightness. The scan covers the left half and
    // stays 8 pixels clear of the top and bottom edges, which keeps most of the outline out.
    int hint = 0;
    for (int x = static_cast<int>(fieldRect.x);
         x < static_cast<int>(fieldRect.x + fieldRect.width / 2); ++x) {
        for (int y = static_cast<int>(fieldRect.y + 8);
             y < static_cast<int>(fieldRect.y + fieldRect.height - 8); ++y) {
            hint += Near(image.At(x, y), UiTheme::PLACEHOLDER, 0.1f) ? 1 : 0;
        }
    }
    EXPECT_GT(hint, 20);  // the placeholder text
}

TEST_F(UiScreenshotTest, TheSampleSettingsScreenDrawsEveryWidgetAndADisabledButtonLooksDisabled) {
    quorvell_test::SampleScreen screen;
    Render([&](engine::Scene& scene) { screen = quorvell_test::SampleScreen::Build(scene); });
    EXPECT_TRUE(app->SaveScreenshot(ShotPath("ui_sample_screen.png")));
    EXPECT_TRUE(std::filesystem::exists(ShotPath("ui_sample_screen.png")));

    EXPECT_TRUE(Near(image.At(5, 5), UiTheme::BACKGROUND));
    EXPECT_GT(BrightPixels(ScreenRect(screen.title), UiTheme::BACKGROUND), 200);

    PixelRect save = ScreenRect(screen.save);
    PixelRect reset = ScreenRect(screen.resetTraining);
    // Both buttons are sampled at the same relative spot, so the difference comes from their state
    // and not from the place measured.
    Color enabled = At(save, 0.06f, 0.5f);
    Color disabled = At(reset, 0.06f, 0.5f);
    EXPECT_TRUE(Near(enabled, UiTheme::ACCENT));
    EXPECT_LT(disabled.b, enabled.b - 0.3f);  // greyed and faded into the panel

    PixelRect music = ScreenRect(screen.music);
    // That is 0.75, so half of it, 0.375, reads the middle of the filled stretch, well short of
    // the handle.
    float handle = (-10.0f + 40.0f) / 40.0f;  // where the handle sits
    EXPECT_TRUE(Near(At(music, handle * 0.5f, 0.5f), UiTheme::ACCENT));

    PixelRect levels = ScreenRect(screen.levels);
    EXPECT_GT(BrightPixels(levels, UiTheme::TRACK), 200);  // level names in the list
    PixelRect language = ScreenRect(screen.language);
    EXPECT_GT(BrightPixels(language, UiTheme::FIELD), 100);  // "English"
}

TEST_F(UiScreenshotTest, PointerInputThroughTheAppOpensTheListAndTypesIntoTheField) {
    quorvell_test::SampleScreen screen;
    Render([&](engine::Scene& scene) { screen = quorvell_test::SampleScreen::Build(scene); });
    // Pushes a press and a release at the widget's centre before running one frame, so a single
    // frame receives the whole click.
    auto press = [&](engine::Component* widget) {
        PixelRect rect = ScreenRect(widget);
        engine::Vec2 at{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
        app->Input().Push({engine::PointerPhase::Down, at, 0});
        app->Input().Push({engine::PointerPhase::Up, at, 0});
        app->RunFrame();
    };
    press(screen.name);
    ASSERT_TRUE(screen.name->IsFocused());
    // The field has to hold focus before text is pushed, and the next frame delivers the text.
    // Pressing the language list earlier would end the edit first.
    engine::EventSystem::Of(app->GetWorld()).TextInput().PushText("Vega");
    app->RunFrame();
    press(screen.language);
    ASSERT_TRUE(screen.language->IsExpanded());
    // `image` still holds the picture from Render, so the open list needs frames to be drawn and
    // then a new read.
    app->RunFrames(2);
    ASSERT_TRUE(app->Render().Backend().ReadPixels(image));
    EXPECT_TRUE(app->SaveScreenshot(ShotPath("ui_sample_screen_open.png")));

    // The list lies below the field over the buttons, its first row marked as chosen.
    PixelRect field = ScreenRect(screen.language);
    // Starts 4 pixels below the closed control and covers only the first 100 pixels of the list.
    PixelRect list{field.x, field.y + field.height + 4, field.width, 100};
    EXPECT_GT(BrightPixels(list, Over(UiTheme::PANEL, Color::Black())), 100);
    EXPECT_EQ(screen.name->GetText(), "Vega");
    EXPECT_FALSE(screen.name->IsFocused());  // the press on the list ended the edit
}

TEST_F(UiScreenshotTest, TheLoadingScreenCoversTheOldSceneWhileTheNewOneIsBuilt) {
    engine::SceneLoader* loader = nullptr;
    Render([&](engine::Scene& scene) {
        engine::GameObject* canvas = engine::DefaultControls::CreateCanvas(scene, "Main");
        engine::DefaultControls::CreateImage(canvas, "Backdrop", {}, UiTheme::ACCENT)
            ->GetRectTransform()
            ->Stretch();
        // The loader is made inside the old scene yet must outlast it, because the test uses it
        // while "Mission" replaces that scene.
        engine::GameObject* holder = scene.CreateGameObject("Loader");
        scene.GetWorld().Scenes().DontDestroyOnLoad(holder);
        loader = holder->AddComponent<engine::SceneLoader>();
    });
    app->GetWorld().Scenes().RegisterScene("Mission", [](engine::SceneBuild& build) {
        // The steps do nothing; eight of them keep the load unfinished through the four frames run
        // before the picture is taken.
        for (int i = 0; i < 8; ++i) {
            build.AddStep([] {});
        }
    });
    ASSERT_TRUE(loader->LoadScene("Mission"));
    app->RunFrames(4);
    ASSERT_TRUE(app->Render().Backend().ReadPixels(image));
    EXPECT_TRUE(app->SaveScreenshot(ShotPath("ui_loading_screen.png")));
    // The old backdrop is in the accent colour, so the background colour near the corner shows
    // that the loading screen covers it. The count of filled bar pixels below relies on this too.
    EXPECT_TRUE(Near(image.At(10, 10), UiTheme::BACKGROUND));  // over the old scene's canvas
    int filled = 0;
    int empty = 0;
    for (int x = 0; x < 540; ++x) {
        // Finding both colours on one row means that the bar is partly filled: a load not yet
        // begun or already finished would lack one of them.
        Color c = image.At(x, 538);  // along the bar
        filled += Near(c, UiTheme::ACCENT) ? 1 : 0;
        empty += Near(c, UiTheme::TRACK) ? 1 : 0;
    }
    EXPECT_GT(filled, 20);
    EXPECT_GT(empty, 20);
    EXPECT_GT(BrightPixels({120, 300, 300, 120}, UiTheme::BACKGROUND), 300);  // the title

    // Forty more frames have to cover the remaining steps and the whole fade; a longer fade would
    // leave its tint on the pixel checked below.
    app->RunFrames(40);  // loaded, then faded out
    ASSERT_TRUE(app->Render().Backend().ReadPixels(image));
    EXPECT_EQ(app->GetWorld().Scenes().ActiveSceneName(), "Mission");
    EXPECT_TRUE(Near(image.At(10, 10), Color::Black()));  // the new scene draws nothing yet
}

}  // namespace
