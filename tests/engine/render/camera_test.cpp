/*
 * Checks how a camera maps between output pixels and world units, which bounds it counts as
 * visible, and which camera is picked as the main one. The fixture gives each test a new world
 * whose render system sits on a 540 x 960 null backend, so the numbers can be checked without
 * producing a picture. A test changes the camera's transform, size or active state and asks again
 * at once; no frame is run in between. One test uses a second world with no render system, and
 * another builds a view straight from numbers.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/null/null_render_backend.h"
#include "engine/render/render_system.h"

namespace {

using engine::Bounds;
using engine::Camera;
using engine::CameraView;
using engine::Vec2;
using engine::Vec3;

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The backend's 540 x 960 is the output size the camera reports, and the expected values
        // below are worked out from it.
        world.AddSystem(std::make_unique<engine::RenderSystem>(
            std::make_unique<engine::NullRenderBackend>(540, 960)));
        // The empty build function adds no objects, so the camera made next stays the only one
        // until a test adds another.
        world.Scenes().RegisterScene("Test", [](engine::SceneBuild&) {});
        world.Scenes().LoadSceneNow("Test");
        camera = world.Scenes().ActiveScene()->CreateGameObject("Camera")->AddComponent<Camera>();
    }
    engine::World world;
    Camera* camera = nullptr;
};

// Compares the axes separately, so a failure says which one is off. The tolerance is in the unit
// of the points passed, world units or pixels.
void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST_F(CameraTest, ScreenEdgesMatchTheOrthographicSizeAndTheOutputAspect) {
    camera->GetTransform().SetPosition({2.0f, -1.0f, -10.0f});
    camera->SetOrthographicSize(5.0f);
    // 540 x 960: half height 5 world units, half width 5 * 540 / 960.
    float halfWidth = 5.0f * 540.0f / 960.0f;
    // Pixel rows grow downwards while world y grows upwards: row 0 is -1 + 5 = 4 and row 960 is -1
    // - 5 = -6.
    ExpectNear(camera->ScreenToWorldPoint({270.0f, 480.0f}).XY(), {2.0f, -1.0f});
    ExpectNear(camera->ScreenToWorldPoint({270.0f, 0.0f}).XY(), {2.0f, 4.0f});
    ExpectNear(camera->ScreenToWorldPoint({0.0f, 960.0f}).XY(), {2.0f - halfWidth, -6.0f});
    ExpectNear(camera->ScreenToWorldPoint({540.0f, 0.0f}).XY(), {2.0f + halfWidth, 4.0f});
    // Viewport coordinates run from 0 to 1 with (1, 1) at the top right, the same place as pixel
    // (540, 0).
    ExpectNear(camera->ViewportToWorldPoint({1.0f, 1.0f}).XY(), {2.0f + halfWidth, 4.0f});
    // The camera stands at z = -10, yet the point comes back on the z = 0 plane.
    EXPECT_FLOAT_EQ(camera->ScreenToWorldPoint({10.0f, 10.0f}).z, 0.0f);
    EXPECT_NEAR(camera->Aspect(), 540.0f / 960.0f, 1e-6f);
}

TEST_F(CameraTest, ScreenAndWorldPointsRoundTripForMovedAndTurnedCameras) {
    struct Case {
        Vec3 position;
        float rotation;
        float size;
    };
    const Case cases[] = {{{0, 0, 0}, 0.0f, 10.0f},
                          {{3, -7, 0}, 0.0f, 2.5f},
                          {{-4, 1, 0}, 30.0f, 8.0f},
                          {{0, 0, 0}, 180.0f, 10.0f},
                          {{1, 1, 0}, -75.0f, 0.5f}};
    // The last point lies outside the output, so a conversion that clamped to the screen would
    // fail here.
    const Vec2 points[] = {{0, 0}, {540, 960}, {123.5f, 77.25f}, {270, 480}, {-50, 2000}};
    for (const Case& c : cases) {
        camera->GetTransform().SetPosition(c.position);
        camera->GetTransform().SetRotationZ(c.rotation);
        camera->SetOrthographicSize(c.size);
        for (Vec2 screen : points) {
            Vec3 world = camera->ScreenToWorldPoint(screen);
            // The tolerance is looser because it is in pixels. At size 0.5 a world unit is 960 /
            // (2 * 0.5) = 960 pixels, which magnifies small rounding errors in the world point.
            ExpectNear(camera->WorldToScreenPoint(world), screen, 2e-2f);
        }
    }
}

TEST_F(CameraTest, ATurnedCameraSeesItsUpDirectionAtTheTopOfTheScreen) {
    camera->GetTransform().SetRotationZ(90.0f);  // the camera's up now points to world -x
    // No size is set here, so the default half height of 10 applies and the top centre lies 10
    // units along the camera's up.
    ExpectNear(camera->ScreenToWorldPoint({270.0f, 0.0f}).XY(), {-10.0f, 0.0f});
    // Something turned as far as the camera looks upright on the screen: 90 - 90 = 0.
    EXPECT_FLOAT_EQ(camera->View().ScreenRotation(90.0f), 0.0f);
}

TEST_F(CameraTest, VisibilityTestsTheBoundsAgainstTheView) {
    // The view spans x in [-5.625, 5.625] and y in [-10, 10].
    EXPECT_TRUE(camera->IsVisible({{0, 0}, {0.1f, 0.1f}}));
    // Bounds are a centre and half sizes: the left edge is 6.0 - 0.5 = 5.5, inside 5.625. In the
    // next line it is 6.0, outside.
    EXPECT_TRUE(camera->IsVisible({{6.0f, 0.0f}, {0.5f, 0.5f}}));   // reaches in from the right
    EXPECT_FALSE(camera->IsVisible({{6.5f, 0.0f}, {0.5f, 0.5f}}));  // just beyond it
    EXPECT_FALSE(camera->IsVisible({{0.0f, -11.0f}, {2.0f, 0.5f}}));
    // Turned by 45 degrees, the view's bounding box holds (9, 9) but the view does not.
    camera->GetTransform().SetRotationZ(45.0f);
    // Along the turned view's right axis (9, 9) lies about 12.7 units out, far past the half width
    // of 5.625. The point (-5, 5) lies about 7.1 along its up axis, within 10.
    Bounds corner{{9.0f, 9.0f}, {0.2f, 0.2f}};
    EXPECT_FALSE(camera->IsVisible(corner));
    EXPECT_TRUE(camera->IsVisible({{-5.0f, 5.0f}, {0.2f, 0.2f}}));
}

TEST_F(CameraTest, MainIsTheFirstLiveCameraOfTheActiveScene) {
    engine::Scene* scene = world.Scenes().ActiveScene();
    Camera* second = scene->CreateGameObject("Second")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), camera);
    // An inactive game object and a disabled component both take a camera out of the choice. With
    // neither left the result is null, not the last camera used.
    camera->GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), second);
    second->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    camera->GetGameObject().SetActive(true);
    EXPECT_EQ(Camera::Main(), camera);
}

TEST_F(CameraTest, WithoutARenderSystemTheFallbackSizeIsUsed) {
    engine::World bare;
    bare.Scenes().RegisterScene("Bare", [](engine::SceneBuild&) {});
    bare.Scenes().LoadSceneNow("Bare");
    Camera* lone = bare.Scenes().ActiveScene()->CreateGameObject("Camera")->AddComponent<Camera>();
    lone->SetFallbackPixelSize(100, 200);
    EXPECT_EQ(lone->PixelWidth(), 100);
    // Half height 10 and aspect 100 / 200 give a half width of 5, so the top right pixel is (5,
    // 10).
    ExpectNear(lone->ScreenToWorldPoint({100.0f, 0.0f}).XY(), {5.0f, 10.0f});
}

TEST_F(CameraTest, AMinimumHalfWidthMakesNarrowOutputsSeeTallerNotNarrower) {
    camera->SetOrthographicSize(10.0f);
    camera->SetMinimumHalfWidth(5.625f);
    struct Case {
        int width;
        int height;
        float halfWidth;
        float halfHeight;
    };
    // 9:16 is the design; narrower grows taller, wider grows wider.
    const Case cases[] = {{1080, 1920, 5.625f, 10.0f},
                          {400, 900, 5.625f, 12.65625f},
                          {900, 1950, 5.625f, 12.1875f},
                          {768, 1024, 7.5f, 10.0f}};
    for (const Case& c : cases) {
        // At 400 x 900 the plain half width would be 10 * 400 / 900 = 4.44, below the minimum, so
        // the half height grows to 5.625 * 900 / 400 = 12.65625. At 768 x 1024 it is 7.5 and
        // nothing is adjusted.
        CameraView view = camera->ViewFor(c.width, c.height);
        EXPECT_NEAR(view.HalfWidth(), c.halfWidth, 1e-3f) << c.width << "x" << c.height;
        EXPECT_NEAR(view.HalfHeight(), c.halfHeight, 1e-3f) << c.width << "x" << c.height;
    }
    // The minimum affects the computed view; the size that was set stays as it is.
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 10.0f);
}

TEST(CameraViewTest, PixelsPerUnitFollowTheOutputHeight) {
    CameraView view({0, 0}, 0.0f, 10.0f, 1080, 1920);
    // 1920 pixels over a full height of 2 * 10 units gives 96 pixels per unit.
    EXPECT_FLOAT_EQ(view.PixelsPerUnit(), 96.0f);
    EXPECT_FLOAT_EQ(view.HalfWidth(), 5.625f);
    ExpectNear(view.WorldToScreen({1.0f, 1.0f}), {540.0f + 96.0f, 960.0f - 96.0f});
}

}  // namespace
