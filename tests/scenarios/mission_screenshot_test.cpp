// A picture of a mission in flight, rendered headless, shows what a player would see: the
// ship with its flame, the planet, the arrows of the route ahead and the fuel bar.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/sdl/sdl_image_decoder.h"
#include "engine/ui/rect_transform.h"
#include "game/mission/arrows_spawner.h"
#include "game/mission/spaceship.h"
#include "mission_scenario.h"
#include "services/settings/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The brightest pixel within `radius` pixels of `at`, as r + g + b.
float BrightestNear(const engine::PixelImage& image, engine::Vec2 at, int radius) {
    float best = 0.0f;
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const int x = static_cast<int>(at.x) + dx;
            const int y = static_cast<int>(at.y) + dy;
            if (x >= 0 && y >= 0 && x < image.width && y < image.height) {
                const engine::Color c = image.At(x, y);
                best = std::max(best, c.r + c.g + c.b);
            }
        }
    }
    return best;
}

TEST(MissionScreenshotTest, AFlightShowsTheShipThePlanetAndTheRouteAhead) {
    MissionSetup setup = scenario::Setup(scenario::Level());
    setup.draw = true;
    setup.routes = {{{2.0f, -5.0f}, {2.0f, 1.0f}, scenario::PLANET_AT}};
    MissionRunner runner(std::move(setup));
    ASSERT_TRUE(runner.StepUntil([&] { return runner.Ship()->IsMoving; }, 15.0));
    runner.StepSeconds(0.6);
    ASSERT_TRUE(runner.Ship()->IsMoving);

    const testing_support::TempFolder temp;
    const fs::path png = temp.Path() / "mission-flight.png";
    ASSERT_TRUE(runner.App().SaveScreenshot(png.string()));
    engine::PixelImage image;
    std::string error;
    ASSERT_TRUE(engine::SdlImageDecoder().Decode(png.string(), 0, image, error)) << error;
    engine::Camera* camera = runner.Camera();
    auto screen = [&](engine::Vec3 world) { return camera->WorldToScreenPoint(world); };

    // The sky is dark away from everything.
    const engine::Color sky = image.At(image.width / 2, image.height - 8);
    EXPECT_LT(sky.r + sky.g + sky.b, 0.6f);
    // The ship's white hull.
    EXPECT_GT(BrightestNear(image, screen(runner.Ship()->GetTransform().Position()), 6), 2.5f);
    // The planet's disc stands out from the sky (its look is drawn at random: some planets
    // are dark at the centre and show by their markings).
    const engine::Vec2 planetAt = screen({scenario::PLANET_AT.x, scenario::PLANET_AT.y, 0});
    float planetContrast = 0.0f;
    for (int dy = -12; dy <= 12; ++dy) {
        for (int dx = -12; dx <= 12; ++dx) {
            const engine::Color c =
                image.At(static_cast<int>(planetAt.x) + dx, static_cast<int>(planetAt.y) + dy);
            planetContrast =
                std::max(planetContrast,
                         std::abs(c.r - sky.r) + std::abs(c.g - sky.g) + std::abs(c.b - sky.b));
        }
    }
    EXPECT_GT(planetContrast, 0.3f);
    // The arrows the ship has not reached yet glow along the route.
    int shown = 0;
    int checked = 0;
    for (engine::GameObject* arrow : runner.Spawner()->Instantiated) {
        if (arrow->ActiveInHierarchy()) {
            ++checked;
            shown += BrightestNear(image, screen(arrow->GetTransform().Position()), 3) > 2.4f;
        }
    }
    EXPECT_GT(checked, 5);
    EXPECT_EQ(shown, checked);
    // The fuel bar's amber fill at the top.
    engine::GameObject* fill = runner.App().GetWorld().Scenes().ActiveScene()->Find(
        "Mission Canvas/Top Bar/Fuel Bar/Fill Area/Fill");
    ASSERT_NE(fill, nullptr);
    const engine::PixelRect bar = fill->GetComponent<engine::RectTransform>()->ScreenRect();
    const engine::Color amber = image.At(static_cast<int>(bar.x + bar.width * 0.5f),
                                         static_cast<int>(bar.y + bar.height * 0.5f));
    EXPECT_GT(amber.r, 0.9f);
    EXPECT_LT(amber.b, 0.4f);
}

}  // namespace
