// The whole designed field is in view on every phone: each level that ships with the game is
// laid out on a 9:16 field, and on narrower (9:19.5) and wider (3:4) screens every one of its
// objects is still seen whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/mission/game_manager.h"
#include "game/objects/level_object.h"
#include "game/scenes/templates/mission_layers.h"
#include "game/sim/mission_content.h"
#include "mission_scenario.h"

namespace {

struct Screen {
    const char* name;
    int width;
    int height;
};

// The screen shapes of the phones the field must fit.
const Screen SCREENS[] = {{"9:16", 1080, 1920}, {"9:19.5", 1080, 2340}, {"3:4", 1536, 2048}};

bool Inside(const engine::Bounds& bounds, const engine::CameraView& view) {
    return bounds.center.x - bounds.extents.x >= -view.HalfWidth() &&
           bounds.center.x + bounds.extents.x <= view.HalfWidth() &&
           bounds.center.y - bounds.extents.y >= -view.HalfHeight() &&
           bounds.center.y + bounds.extents.y <= view.HalfHeight();
}

// What drifts in from beyond the edge by design: objects entering from outside, and streams
// of cargo (more than one spawn).
bool EntersFromTheEdge(const Quorvell::Data::LevelObjectData& data) {
    return data.translation.fromOutside || (data.type == "cargo" && data.spawns > 1);
}

TEST(MissionFieldViewTest, EveryBundledLevelsObjectsLieInsideTheViewOnEveryScreenShape) {
    for (const std::filesystem::path& file : scenario::BundledLevels()) {
        SCOPED_TRACE(file.filename().string());
        const Quorvell::Data::LevelData level = MissionContent::LoadLevel(file);
        MissionRunner runner(scenario::Setup(level));
        scenario::WaitForShip(runner);
        ASSERT_NE(runner.Manager(), nullptr);
        ASSERT_NE(runner.Camera(), nullptr);
        int checked = 0;
        for (LevelObject* object : runner.Manager()->GetLevelObjects()) {
            if (object->Data() == nullptr || EntersFromTheEdge(*object->Data())) {
                continue;
            }
            for (engine::SpriteRenderer* sprite :
                 object->GetGameObject().GetComponentsInChildren<engine::SpriteRenderer>()) {
                // Only what stands on the field: a sentinel's cone of sight may reach past it.
                if (&sprite->GetGameObject() != &object->GetGameObject() &&
                    sprite->GetGameObject().GetLayer() != MissionLayers::GENERATOR) {
                    continue;
                }
                ++checked;
                for (const Screen& screen : SCREENS) {
                    const engine::CameraView view =
                        runner.Camera()->ViewFor(screen.width, screen.height);
                    EXPECT_TRUE(Inside(sprite->GetBounds(), view))
                        << sprite->GetGameObject().GetName() << " of " << object->Data()->id
                        << " at " << sprite->GetBounds().center.x << ", "
                        << sprite->GetBounds().center.y << " is cut off at " << screen.name;
                }
            }
        }
        EXPECT_GT(checked, 0);
    }
}

}  // namespace
