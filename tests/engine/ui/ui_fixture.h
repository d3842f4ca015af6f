#pragma once

#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/input/pointer_event.h"
#include "engine/ui/canvas.h"
#include "engine/ui/default_controls.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace quorvell_test {

/// A world with one loaded scene and a canvas drawn at the reference resolution (one output
/// pixel per canvas unit, origin top left in pixels, bottom left in units). Pointer events go
/// straight to the event system, as the input system would hand them over.
class UiFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override {
        engine::Debug::SetEcho(false);
        world.Scenes().RegisterScene("Test", [](engine::SceneBuild&) {});
        world.Scenes().LoadSceneNow("Test");
        scene = world.Scenes().ActiveScene();
        canvasObject = engine::DefaultControls::CreateCanvas(*scene, "Canvas");
        canvas = canvasObject->GetComponent<engine::Canvas>();
        canvas->SetOutputSize(1080, 1920);
    }
    void TearDown() override { engine::Debug::SetEcho(true); }

    /// Sends one pointer event at a point in canvas units (y up).
    void Pointer(engine::PointerPhase phase, engine::Vec2 units, int pointerId = 0) {
        engine::PointerEvent event;
        event.phase = phase;
        event.position = canvas->CanvasToScreen(units);
        event.pointerId = pointerId;
        engine::EventSystem::Of(world).OnPointerEvent(event);
    }
    /// A press and a release at a point in canvas units.
    void Click(engine::Vec2 units) {
        Pointer(engine::PointerPhase::Down, units);
        Pointer(engine::PointerPhase::Up, units);
    }
    /// Places an element's centre at a point in canvas units (from the lower left).
    static void PlaceAt(engine::GameObject* element, engine::Vec2 units, engine::Vec2 size) {
        element->GetComponent<engine::RectTransform>()->Place({0.0f, 0.0f}, {0.5f, 0.5f}, units,
                                                              size);
    }

    engine::World world;
    engine::Scene* scene = nullptr;
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};

}  // namespace quorvell_test
