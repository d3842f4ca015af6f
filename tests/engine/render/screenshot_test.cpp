/*
 * Draws small scenes with the software renderer and compares single pixels, to check the place,
 * colour and order of sprites, lines, trails and screen layers. A test sets up its objects, then
 * Draw() runs one frame and returns the picture. Expected pixels follow from one rule: world (x,
 * y) lands on pixel (50 + 10x, 100 - 10y). Two tests are about lifetime instead: a sprite that
 * stays through a scene load, and one that outlives the world it was made in.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/line_renderer.h"
#include "engine/render/render_test_world.h"
#include "engine/render/screen_layer.h"
#include "engine/render/trail_renderer.h"

namespace {

using engine::Color;
using engine::PixelImage;
using engine::Vec3;
using rendertest::Near;
using rendertest::RenderTestWorld;

constexpr Color RED{1, 0, 0, 1};
constexpr Color GREEN{0, 1, 0, 1};
constexpr Color BLUE{0, 0, 1, 1};

// Prints the colour found as well as the position, which tells a wrong colour from a missing
// object.
#define EXPECT_PIXEL(image, x, y, color)       \
    EXPECT_TRUE(Near((image).At(x, y), color)) \
        << "at (" << (x) << ", " << (y) << "): " << (image).At(x, y).ToHtml()

class ScreenshotTest : public ::testing::Test, public RenderTestWorld {};

TEST_F(ScreenshotTest, SpritesAppearWhereTheCameraPutsThemOverTheBackground) {
    // 2 x 2 world units = 20 x 20 pixels, centred at world (2, 3) = pixel (70, 70).
    AddSprite("Box", SolidSprite("red", RED), {2.0f, 3.0f, 0.0f});
    PixelImage image = Draw();
    // Asserted rather than expected, because the pixel checks below rely on this size.
    ASSERT_EQ(image.width, WIDTH);
    ASSERT_EQ(image.height, HEIGHT);
    EXPECT_PIXEL(image, 70, 70, RED);
    // The box covers pixels 60 to 79 each way: 61 and 78 are just inside, 58 and 82 just outside.
    EXPECT_PIXEL(image, 61, 61, RED);
    EXPECT_PIXEL(image, 78, 78, RED);
    EXPECT_PIXEL(image, 58, 70, BACKGROUND);
    EXPECT_PIXEL(image, 70, 82, BACKGROUND);
    EXPECT_PIXEL(image, 50, 100, BACKGROUND);
    EXPECT_EQ(render->DrawnRenderers(), 1);
}

// The layer is compared first, then the order, then creation. In the third case A on layer 1 with
// order 0 beats B on layer 0 with order 9; in the first everything ties and the later B wins.
TEST_F(ScreenshotTest, SortingLayerThenOrderThenCreationDecideWhatIsOnTop) {
    struct Case {
        int layerA, orderA, layerB, orderB;
        Color top;
    };
    // A is created before B; both cover the centre.
    const Case cases[] = {
        {0, 0, 0, 0, BLUE}, {0, 5, 0, 0, RED}, {1, 0, 0, 9, RED}, {0, 0, 0, 1, BLUE}};
    auto* a = AddSprite("A", SolidSprite("red", RED));
    auto* b = AddSprite("B", SolidSprite("blue", BLUE));
    for (const Case& c : cases) {
        // All four values are set in each pass, so no case inherits sorting from the one before.
        a->SetSortingLayer(c.layerA);
        a->SetSortingOrder(c.orderA);
        b->SetSortingLayer(c.layerB);
        b->SetSortingOrder(c.orderB);
        PixelImage image = Draw();
        EXPECT_PIXEL(image, 50, 100, c.top);
    }
}

TEST_F(ScreenshotTest, TurningAndMirroringMoveTheSpritesHalves) {
    // Left half red, right half blue.
    PixelImage halves;
    halves.width = 20;
    halves.height = 20;
    halves.rgba.resize(20 * 20 * 4);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            uint8_t* p = &halves.rgba[static_cast<size_t>((y * 20 + x) * 4)];
            // Green is never written and stays at the zero that resize gave it.
            p[0] = x < 10 ? 255 : 0;
            p[2] = x < 10 ? 0 : 255;
            p[3] = 255;
        }
    }
    auto* sprite = AddSprite("Halves", render->Sprites().FromPixels("halves", halves, 10.0f));
    PixelImage plain = Draw();
    // Six pixels to either side of the centre, clear of the seam where the halves meet.
    EXPECT_PIXEL(plain, 44, 100, RED);
    EXPECT_PIXEL(plain, 56, 100, BLUE);

    sprite->SetFlipX(true);
    PixelImage mirrored = Draw();
    EXPECT_PIXEL(mirrored, 44, 100, BLUE);
    EXPECT_PIXEL(mirrored, 56, 100, RED);

    // A quarter turn counter-clockwise brings the left (red) half to the bottom.
    sprite->SetFlipX(false);
    // The flip was undone first, so the turn is tested alone. A point 0.6 left of the centre moves
    // to 0.6 below it, which is pixel row 106.
    sprite->GetTransform().SetRotationZ(90.0f);
    PixelImage turned = Draw();
    EXPECT_PIXEL(turned, 50, 106, RED);
    EXPECT_PIXEL(turned, 50, 94, BLUE);
}

TEST_F(ScreenshotTest, LinesRunTheirWidthAndColoursBetweenTheirPoints) {
    auto* line = scene->CreateGameObject("Line")->AddComponent<engine::LineRenderer>();
    line->SetPositions({Vec3{-4, 0, 0}, Vec3{4, 0, 0}});
    line->SetWidth(0.6f);  // 6 pixels
    line->SetStartColor(RED);
    line->SetEndColor(BLUE);
    PixelImage image = Draw();
    // The line runs from pixel 10 to 90. One pixel in from an end the blend has moved by little
    // more than 1 / 80, within the tolerance of Near().
    EXPECT_PIXEL(image, 11, 100, RED);
    EXPECT_PIXEL(image, 89, 100, BLUE);
    Color middle = image.At(50, 100);
    EXPECT_NEAR(middle.r, 0.5f, 0.06f);
    EXPECT_NEAR(middle.b, 0.5f, 0.06f);
    // The colour changes along the line but not across it. With a width of 6 pixels the line
    // reaches 3 from its axis, so row 102 is inside and row 105 outside.
    EXPECT_PIXEL(image, 50, 102, middle);
    EXPECT_PIXEL(image, 50, 105, BACKGROUND);
    EXPECT_PIXEL(image, 5, 100, BACKGROUND);

    // In local space the points follow the object.
    line->SetUseWorldSpace(false);
    // The points stay as they were; now that they are local, moving the object 5 units up shifts
    // the line from row 100 to row 50.
    line->GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
    PixelImage moved = Draw();
    EXPECT_PIXEL(moved, 11, 50, RED);
    EXPECT_PIXEL(moved, 11, 100, BACKGROUND);
}

TEST_F(ScreenshotTest, ATrailFollowsItsObjectAndFadesAway) {
    engine::GameObject* mover = scene->CreateGameObject("Mover");
    auto* trail = mover->AddComponent<engine::TrailRenderer>();
    // At 60 frames a second a point lives for about 30 frames.
    trail->SetTime(0.5f);
    trail->SetStartWidth(0.6f);
    trail->SetEndWidth(0.6f);
    trail->SetStartColor(GREEN);
    trail->SetEndColor(GREEN);
    for (int i = 0; i <= 6; ++i) {
        // One unit per frame from x = -3 to 3. The seven frames take about 0.12 seconds, so the
        // whole path is still alive when it is checked.
        mover->GetTransform().SetPosition({-3.0f + static_cast<float>(i), 0.0f, 0.0f});
        Draw();
    }
    PixelImage image = Draw();
    EXPECT_PIXEL(image, 25, 100, GREEN);  // world x = -2.5, passed through
    EXPECT_PIXEL(image, 75, 100, GREEN);
    // Ten pixels below the path, well outside the trail's half width of 3 pixels.
    EXPECT_PIXEL(image, 50, 110, BACKGROUND);
    // Once the object stops and the time has passed, only the newest point is left.
    for (int i = 0; i < 40; ++i) {
        // 40 frames are about 0.67 seconds, longer than the trail time of 0.5.
        Draw();
    }
    EXPECT_EQ(trail->PositionCount(), 1);
    EXPECT_PIXEL(Draw(), 25, 100, BACKGROUND);
    // Clear() also drops the newest point, which ageing leaves in place.
    trail->Clear();
    EXPECT_EQ(trail->PositionCount(), 0);
}

TEST_F(ScreenshotTest, TheCullingMaskAndTheViewDecideWhatIsDrawn) {
    auto* onLayer = AddSprite("OnLayer3", SolidSprite("red", RED));
    onLayer->GetGameObject().SetLayer(3);
    // The view is 10 * 100 / 200 = 5 units wide to each side, so this box at x = 30 is never in
    // sight.
    AddSprite("Outside", SolidSprite("blue", BLUE), {30.0f, 0.0f, 0.0f});
    camera->SetCullingMask(~(1u << 3));
    PixelImage image = Draw();
    EXPECT_PIXEL(image, 50, 100, BACKGROUND);
    // One sprite is dropped by the mask and the other by the view, and neither is counted.
    EXPECT_EQ(render->DrawnRenderers(), 0);
    camera->SetCullingMask(~0u);
    EXPECT_PIXEL(Draw(), 50, 100, RED);
    // Opening the mask to every layer brings back the layer 3 sprite, while the one outside stays
    // out.
    EXPECT_EQ(render->DrawnRenderers(), 1);
}

TEST_F(ScreenshotTest, SvgSpritesFromTheContentFolderAreDrawn) {
    render->Sprites().SetContentRoot(QUORVELL_CONTENT_DIR);
    engine::SpritePtr ship = render->Sprites().Load("sprites/ship.svg", 10.0f);
    // Asking again with the same path and scale returns the same sprite object, not an equal one.
    EXPECT_EQ(render->Sprites().Load("sprites/ship.svg", 10.0f), ship);  // loaded once
    EXPECT_FLOAT_EQ(ship->Size().y, 12.0f);  // declared 120 pixels at 10 per unit
    AddSprite("Ship", ship);
    PixelImage image = Draw();
    // The hull is light grey-white around the middle, the corners of its box stay empty.
    Color hull = image.At(50, 120);
    EXPECT_GT(hull.r + hull.g + hull.b, 2.4f) << hull.ToHtml();
    EXPECT_PIXEL(image, 51, 41, BACKGROUND);
    // A file that cannot be loaded throws, so the caller does not get an empty sprite.
    EXPECT_THROW(render->Sprites().Load("sprites/missing.svg"), std::runtime_error);
}

// A screen layer that fills one fixed square in output pixels, unaffected by the camera. The
// square covers the same pixels as a 20 x 20 sprite at the origin, so the colour at (50, 100)
// tells which was drawn last.
class FlatLayer : public engine::ScreenLayer {
public:
    FlatLayer(int sortOrder, Color fill) : order(sortOrder), color(fill) {}
    int ScreenSortOrder() const override { return order; }
    void DrawScreen(engine::RenderBackend& backend) override {
        backend.FillRect({40, 90, 20, 20}, color);
    }

private:
    int order;
    Color color;
};

TEST_F(ScreenshotTest, ScreenLayersDrawOverTheWorldInRisingOrder) {
    AddSprite("Box", SolidSprite("red", RED));
    FlatLayer high(10, BLUE);
    FlatLayer low(-5, GREEN);
    // The higher layer is added first, so drawing in the order of adding would leave green on top.
    render->AddScreenLayer(&high);
    render->AddScreenLayer(&low);
    EXPECT_PIXEL(Draw(), 50, 100, BLUE);
    // The render system is given plain pointers to these local objects, so both are removed again
    // before the test ends.
    render->RemoveScreenLayer(&high);
    EXPECT_PIXEL(Draw(), 50, 100, GREEN);
    render->RemoveScreenLayer(&low);
    EXPECT_PIXEL(Draw(), 50, 100, RED);
}

TEST_F(ScreenshotTest, ASpriteKeptAcrossLoadsIsStillDrawnInTheNextScene) {
    auto* kept = AddSprite("Kept", SolidSprite("red", RED));
    // Has to come before the load, which would otherwise take the sprite away with its scene.
    world.Scenes().DontDestroyOnLoad(&kept->GetGameObject());
    // The new scene brings its own camera with a blue background. The fixture's `scene` and
    // `camera` refer to the previous scene and are not used after the load.
    world.Scenes().RegisterScene("Next", [](engine::SceneBuild& build) {
        build.GetScene()
            .CreateGameObject("Camera")
            ->AddComponent<engine::Camera>()
            ->SetBackgroundColor(BLUE);
    });
    world.Scenes().LoadSceneNow("Next");
    PixelImage image = Draw();
    EXPECT_PIXEL(image, 50, 100, RED);
    EXPECT_PIXEL(image, 10, 10, BLUE);
    kept->GetGameObject().SetActive(false);
    // With the kept object switched off its place turns blue, so the red before came from that
    // object.
    EXPECT_PIXEL(Draw(), 50, 100, BLUE);
}

TEST(RenderLifetimeTest, SpritesMayOutliveTheirRenderSystem) {
    engine::SpritePtr kept;
    {
        // The inner block destroys the world, with its renderer, while `kept` still holds the
        // sprite.
        RenderTestWorld scratch;
        kept = scratch.SolidSprite("red", RED);
        // Adds a second texture through the effects, so the sprite holds more than its main
        // texture when the renderer goes away.
        kept->Effects().recoloured[1] = scratch.render->Backend().CreateTexture(1, 1, {0, 0, 0, 0});
    }
    EXPECT_EQ(kept->GetTexture()->Width(), 20);
    kept.reset();  // frees nothing twice: the renderer took its textures with it
}

}  // namespace

TEST_F(ScreenshotTest, ALongSpriteTurnedAtAnyAngleIsDrawnWhole) {
    // 6 x 1 world units: 60 x 10 pixels centred on the origin (pixel 50, 100), from a picture
    // of twice that size, as a sprite drawn smaller than its image is.
    PixelImage picture;
    picture.width = 120;
    picture.height = 20;
    picture.rgba.resize(120 * 20 * 4);
    for (size_t i = 0; i < picture.rgba.size(); i += 4) {
        picture.rgba[i + 1] = 255;
        picture.rgba[i + 3] = 255;
    }
    // 120 x 20 pixels at 20 per unit make 6 x 1 units, drawn at half the picture's size.
    auto* bar = AddSprite("Bar", render->Sprites().FromPixels("bar", picture, 20.0f));
    struct Case {
        float degrees;
        int endX, endY;  // a pixel near each end, mirrored through the centre
    };
    // Counter-clockwise turns: +y in the world is up on the screen.
    const Case cases[] = {
        {0.0f, 77, 100}, {90.0f, 50, 73}, {30.0f, 73, 87}, {-45.0f, 69, 119}, {150.0f, 27, 87}};
    // Plain, then tinted half-transparent as a sentinel's view cone is.
    const Color tints[] = {Color::White(), Color{1.0f, 1.0f, 1.0f, 0.5f}};
    // Matches `tints` by index: green at half alpha over black is 0.5.
    const Color seen[] = {GREEN, Color{0.0f, 0.5f, 0.0f, 1.0f}};
    for (int t = 0; t < 2; ++t) {
        bar->SetColor(tints[t]);
        for (const Case& c : cases) {
            bar->GetTransform().SetRotationZ(c.degrees);
            PixelImage image = Draw();
            // Turned by 30 degrees, the chosen pixel (73, 87) is 23 right and 13 up, about 26 from
            // the centre and so within the bar's half length of 30.
            EXPECT_PIXEL(image, c.endX, c.endY, seen[t]) << " turned " << c.degrees;
            // The opposite end is the same pixel mirrored through (50, 100). Checking both ends
            // and the centre catches a bar that is cut off on one side.
            EXPECT_PIXEL(image, 100 - c.endX, 200 - c.endY, seen[t]) << " turned " << c.degrees;
            EXPECT_PIXEL(image, 50, 100, seen[t]) << " turned " << c.degrees;
        }
    }
}
