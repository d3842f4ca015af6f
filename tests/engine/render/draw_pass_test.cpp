/*
 * Checks that changes made between frames show in the next picture, and that drawing can be left
 * out when it is switched off, unneeded or discarded. The first fixture draws into a small
 * software-rendered picture: a test changes an object, Draw() runs a whole frame and reads the
 * picture back, and single pixels are compared. Where a pixel cannot tell a new drawing from an
 * old one, the render system's counters and flags are read after the frame. The second fixture
 * runs on the null backend, so its tests rely on counters, layout and visibility instead of
 * pixels.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/null/null_render_backend.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/default_controls.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/vertical_layout_group.h"
#include "render_test_world.h"

namespace {

using engine::Color;
using engine::PixelImage;
using rendertest::Near;

// Being a plain EXPECT_TRUE, it reports the calling line and lets a test stream more text after
// it. Passing Draw() as the image runs a single frame, since that argument is used once.
#define EXPECT_PIXEL(image, x, y, color) \
    EXPECT_TRUE(Near((image).At((x), (y)), (color))) << "at (" << (x) << ", " << (y) << ")"

const Color RED{1.0f, 0.0f, 0.0f, 1.0f};
const Color BLUE{0.0f, 0.0f, 1.0f, 1.0f};
const Color GREEN{0.0f, 1.0f, 0.0f, 1.0f};

// The render system keeps its drawing order and each sprite's placement between frames;
// these tests change things between frames and check the next frame shows them.
class DrawPassTest : public ::testing::Test, public rendertest::RenderTestWorld {};

TEST_F(DrawPassTest, ARendererSwitchedOffAndOnAgainKeepsItsCreationPlace) {
    // Both sprites are 20 x 20 pixels at the origin and cover pixel (50, 100), so its colour tells
    // which was drawn last.
    auto* a = AddSprite("A", SolidSprite("red", RED));
    auto* b = AddSprite("B", SolidSprite("blue", BLUE));
    EXPECT_PIXEL(Draw(), 50, 100, BLUE);
    b->SetEnabled(false);
    EXPECT_PIXEL(Draw(), 50, 100, RED);
    b->SetEnabled(true);
    EXPECT_PIXEL(Draw(), 50, 100, BLUE);
    // A joins the drawing again after B did, yet was made first: B stays on top.
    a->GetGameObject().SetActive(false);
    EXPECT_PIXEL(Draw(), 50, 100, BLUE);
    // B hides A in either case, so the pixel alone cannot show that A left the drawing; the count
    // does.
    EXPECT_EQ(render->DrawnRenderers(), 1);
    a->GetGameObject().SetActive(true);
    EXPECT_PIXEL(Draw(), 50, 100, BLUE);
    EXPECT_EQ(render->DrawnRenderers(), 2);
    // A higher sorting order outranks the creation order that kept B on top so far.
    a->SetSortingOrder(1);
    EXPECT_PIXEL(Draw(), 50, 100, RED);
    // A renderer destroyed between frames is gone from the next.
    engine::GameObject::Destroy(&a->GetGameObject());
    EXPECT_PIXEL(Draw(), 50, 100, RED);  // destroyed at the end of that frame
    EXPECT_PIXEL(Draw(), 50, 100, BLUE);
    EXPECT_EQ(render->DrawnRenderers(), 1);
}

TEST_F(DrawPassTest, ASpriteDrawsWhereItIsNowAlsoWhenOnlyItsParentMoved) {
    engine::GameObject* holder = scene->CreateGameObject("Holder");
    auto* sprite = AddSprite("Box", SolidSprite("red", RED));
    // From here on the sprite's own transform is left alone. A placement refreshed just for
    // changes to the sprite itself would stay stale in the frames below.
    sprite->GetGameObject().SetParent(holder);
    PixelImage first = Draw();
    EXPECT_PIXEL(first, 50, 100, RED);
    holder->GetTransform().SetPosition({3.0f, 0.0f, 0.0f});  // 30 pixels right
    PixelImage moved = Draw();
    EXPECT_PIXEL(moved, 50, 100, rendertest::RenderTestWorld::BACKGROUND);
    EXPECT_PIXEL(moved, 80, 100, RED);
    holder->GetTransform().SetLocalScale({2.0f, 1.0f, 1.0f});  // 40 pixels wide now
    PixelImage wide = Draw();
    // Doubling the scale makes the box span pixels 60 to 100 around 80. At its old width it would
    // span 70 to 90, and both of these checks would see background.
    EXPECT_PIXEL(wide, 62, 100, RED);
    EXPECT_PIXEL(wide, 98, 100, RED);
}

TEST_F(DrawPassTest, FramesNotDrawnKeepThePictureUntilItIsDrawnOnDemand) {
    auto* box = AddSprite("Box", SolidSprite("red", RED));
    EXPECT_PIXEL(Draw(), 50, 100, RED);
    // Frames still run after this, but they leave the picture and the drawn count as they were.
    render->SetDrawsFrames(false);
    box->GetGameObject().GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
    PixelImage kept = Draw();
    EXPECT_PIXEL(kept, 50, 100, RED) << "the last drawn picture stays";
    EXPECT_EQ(render->FramesDrawn(), 1);
    // Drawing on demand works while frame drawing is off, and it uses the world as it is now,
    // including the move made above.
    render->Draw(world);
    PixelImage now;
    // Reads the backend directly, because the Draw() helper would run another world frame first.
    ASSERT_TRUE(render->Backend().ReadPixels(now));
    EXPECT_PIXEL(now, 50, 100, rendertest::RenderTestWorld::BACKGROUND);
    EXPECT_PIXEL(now, 80, 100, RED);
    EXPECT_EQ(render->FramesDrawn(), 2);
}

TEST_F(DrawPassTest, AStillPictureIsNotDrawnAgainUntilSomethingChanges) {
    // Skipping has to be switched on for this backend; without it the repeated frames below would
    // be drawn again.
    render->SetSkipsUnchangedFrames(true);
    auto* box = AddSprite("Box", SolidSprite("red", RED));
    EXPECT_PIXEL(Draw(), 50, 100, RED);
    EXPECT_TRUE(render->LastFrameShown());
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_PIXEL(Draw(), 50, 100, RED) << "the picture on the output stays";
        // The pixel is red whether or not the frame was drawn again, so this flag is what proves
        // the skip.
        EXPECT_FALSE(render->LastFrameShown()) << "frame " << frame << " was drawn again";
    }
    box->GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
    PixelImage moved = Draw();
    EXPECT_TRUE(render->LastFrameShown());
    EXPECT_PIXEL(moved, 50, 100, rendertest::RenderTestWorld::BACKGROUND);
    EXPECT_PIXEL(moved, 80, 100, RED);
    // A tint is a change too: the box fades out.
    box->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    EXPECT_PIXEL(Draw(), 80, 100, rendertest::RenderTestWorld::BACKGROUND);
    // A second frame with nothing changed brings the skipping back, so that the draw after
    // Invalidate() can be put down to that call.
    Draw();
    EXPECT_FALSE(render->LastFrameShown());
    // A window that lost its picture asks for it again.
    render->Invalidate();
    // Nothing in the scene changed, so the pixel is the same as before; the flag in the next line
    // shows that it was drawn anew.
    EXPECT_PIXEL(Draw(), 80, 100, rendertest::RenderTestWorld::BACKGROUND);
    EXPECT_TRUE(render->LastFrameShown());
    // The background colour counts as a change by itself. The box has moved away from pixel (50,
    // 100), leaving the background visible there.
    camera->SetBackgroundColor(GREEN);
    EXPECT_PIXEL(Draw(), 50, 100, GREEN);
}

TEST_F(DrawPassTest, EveryCameraDrawsTheSpritesItSees) {
    AddSprite("Middle", SolidSprite("red", RED));
    // At x = -3 its centre is pixel 50 - 30 = 20, and at 10 pixels wide it does not touch the
    // middle box.
    auto* overlay = AddSprite("Overlay", SolidSprite("green", GREEN, 10, 10), {-3.0f, 0.0f, 0.0f});
    overlay->GetGameObject().SetLayer(3);
    // The mask has one bit per layer: this camera draws everything except layer 3, and the second
    // camera draws nothing but layer 3.
    camera->SetCullingMask(~(1u << 3));
    auto* second = scene->CreateGameObject("Overlay camera")->AddComponent<engine::Camera>();
    // The greater depth puts this camera after the first. It must not clear the background, or the
    // red box already drawn would be lost.
    second->SetDepth(1.0f);
    second->SetClearsBackground(false);
    second->SetCullingMask(1u << 3);
    PixelImage image = Draw();
    EXPECT_PIXEL(image, 50, 100, RED);
    EXPECT_PIXEL(image, 20, 100, GREEN);
    // One sprite from each camera; the count covers the whole frame, not just the last camera.
    EXPECT_EQ(render->DrawnRenderers(), 2);
}

// A world on the null backend, which by default lets the render system skip drawing.
class NullDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto output = std::make_unique<engine::NullRenderBackend>(540, 960);
        // Taken before the move, because the render system owns the backend afterwards and
        // `output` is empty.
        backend = output.get();
        // AddSystem hands back a reference to the base type, so it is cast to the type that was
        // just passed in.
        render = &static_cast<engine::RenderSystem&>(
            world.AddSystem(std::make_unique<engine::RenderSystem>(std::move(output))));
        world.Scenes().RegisterScene("Test", [](engine::SceneBuild&) {});
        world.Scenes().LoadSceneNow("Test");
        scene = world.Scenes().ActiveScene();
        camera = scene->CreateGameObject("Camera")->AddComponent<engine::Camera>();
        sprite = scene->CreateGameObject("Box")->AddComponent<engine::SpriteRenderer>();
        // 20 pixels at 10 per unit make a box of 2 x 2 world units, centred on the camera.
        sprite->SetSprite(render->Sprites().FromPixels("box", Box(), 10.0f));
    }
    static PixelImage Box() {
        PixelImage image;
        image.width = 20;
        image.height = 20;
        // Four bytes per pixel, all 255: opaque white.
        image.rgba.assign(20 * 20 * 4, 255);
        return image;
    }
    engine::World world;
    engine::NullRenderBackend* backend = nullptr;
    engine::RenderSystem* render = nullptr;
    engine::Scene* scene = nullptr;
    engine::Camera* camera = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
};

TEST_F(NullDrawingTest, NothingIsDrawnYetVisibilityAndLayoutStayRight) {
    engine::GameObject* canvasObject = engine::DefaultControls::CreateCanvas(*scene, "Canvas");
    engine::GameObject* list =
        engine::DefaultControls::CreateElement(canvasObject, "List", {500, 500});
    list->AddComponent<engine::VerticalLayoutGroup>()->SetSpacing(10);
    engine::GameObject* first = engine::DefaultControls::CreateElement(list, "First", {100, 50});
    engine::GameObject* second = engine::DefaultControls::CreateElement(list, "Second", {100, 50});
    auto top = [](engine::GameObject* o) {
        // The top edge in canvas coordinates, where y grows upwards, so an element lower in the
        // list has a smaller value.
        return o->GetComponent<engine::RectTransform>()->CanvasRect().YMax();
    };

    world.Frame(1.0f / 60.0f);
    EXPECT_TRUE(backend->DiscardsDrawing());
    // The frame is counted and ended as usual even though no draw call reaches the backend.
    EXPECT_EQ(render->FramesDrawn(), 1);
    EXPECT_EQ(backend->FramesEnded(), 1);
    EXPECT_EQ(backend->DrawCalls(), 0);
    EXPECT_EQ(render->DrawnRenderers(), 0);
    // The layout still ran: the second element sits 50 + 10 below the first.
    EXPECT_NEAR(top(first) - top(second), 60.0f, 0.01f);
    // Visibility is worked out from the camera and the bounds, so it holds although no renderer
    // was drawn.
    EXPECT_TRUE(sprite->IsVisibleFrom(*camera));
    // The view reaches 10 * 540 / 960 = 5.625 units to the side, and the box now begins at x = 39.
    sprite->GetTransform().SetPosition({40.0f, 0.0f, 0.0f});
    world.Frame(1.0f / 60.0f);
    EXPECT_FALSE(sprite->IsVisibleFrom(*camera));
    EXPECT_FALSE(sprite->IsVisible());
}

TEST_F(NullDrawingTest, CountingDrawsHasEveryFrameDrawn) {
    // Once the backend no longer discards drawing, the render system does its full work and the
    // counters become meaningful.
    backend->SetDiscardsDrawing(false);
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(render->DrawnRenderers(), 1);
    EXPECT_EQ(backend->DrawCalls(), 1);
    sprite->GetTransform().SetPosition({40.0f, 0.0f, 0.0f});
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(render->DrawnRenderers(), 0);
    // Zero rather than one: the count of draw calls starts again with each frame.
    EXPECT_EQ(backend->DrawCalls(), 0);
}

}  // namespace
