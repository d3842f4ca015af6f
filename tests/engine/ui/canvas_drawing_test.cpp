/*
 * Checks what a canvas sends to its output: where fills land, how opacity and masks alter them,
 * how a button's state tints it and when label textures are made. Each test builds elements under
 * canvasObject, sets their state and calls Draw, which renders into a RecordingBackend instead of
 * a window. The assertions then read the recorded calls, whose order and colours stand in for
 * pixels. Googletest builds a new fixture for each test, so no calls carry over between tests.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"
#include "recording_backend.h"
#include "ui_fixture.h"

namespace {

using quorvell_test::RecordingBackend;
using quorvell_test::UiFixture;

class CanvasDrawingTest : public UiFixture {
protected:
    void Draw() {
        backend.BeginFrame(engine::Color::Black());
        canvas->DrawScreen(backend);
    }
    // Returns the earliest matching fill, or null when there is none, so callers assert on it
    // before reading. The pointer leads into backend.calls and must not be kept across another
    // Draw.
    const RecordingBackend::Call* FirstFill(engine::Color color) const {
        for (const auto& call : backend.calls) {
            if (call.kind == "rect" && call.color == color) {
                return &call;
            }
        }
        return nullptr;
    }
    RecordingBackend backend{540, 960};  // half the reference size: scale 0.5
};

TEST_F(CanvasDrawingTest, ElementsLandOnTheOutputScaledFromTheReferenceLayout) {
    engine::Color red{1, 0, 0, 1};
    auto* image = engine::DefaultControls::CreateImage(canvasObject, "Marker", {}, red);
    // Canvas y runs upwards and output y downwards, so the output y comes from the element's top
    // edge, 1600 + 100 = 1700, not from its bottom edge.
    PlaceAt(&image->GetGameObject(), {540, 1600}, {400, 200});
    Draw();
    const RecordingBackend::Call* fill = FirstFill(red);
    ASSERT_NE(fill, nullptr);
    EXPECT_NEAR(fill->rect.x, 170.0f, 0.01f);  // (540 - 200) * 0.5
    EXPECT_NEAR(fill->rect.y, 110.0f, 0.01f);  // (1920 - 1700) * 0.5
    EXPECT_NEAR(fill->rect.width, 200.0f, 0.01f);
    EXPECT_NEAR(fill->rect.height, 100.0f, 0.01f);
}

TEST_F(CanvasDrawingTest, AnOpacityGroupMultipliesTheAlphaOfEverythingBelowIt) {
    engine::Color green{0, 1, 0, 0.8f};
    auto* panel = engine::DefaultControls::CreateImage(canvasObject, "Panel", {500, 500}, green);
    engine::DefaultControls::CreateImage(&panel->GetGameObject(), "Inner", {100, 100},
                                         engine::Color::Blue());
    // The group sits on the panel itself and dims the panel as well as its child: 0.8 * 0.5 = 0.4
    // for the green fill and 1 * 0.5 = 0.5 for the blue one.
    panel->GetGameObject().AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
    Draw();
    // Matched by one colour channel, because the group changes the alpha that is drawn.
    auto outer = std::find_if(backend.calls.begin(), backend.calls.end(),
                              [](const auto& c) { return c.kind == "rect" && c.color.g == 1.0f; });
    auto child = std::find_if(backend.calls.begin(), backend.calls.end(),
                              [](const auto& c) { return c.kind == "rect" && c.color.b == 1.0f; });
    ASSERT_NE(outer, backend.calls.end());
    ASSERT_NE(child, backend.calls.end());
    EXPECT_FLOAT_EQ(outer->color.a, 0.4f);
    EXPECT_FLOAT_EQ(child->color.a, 0.5f);
}

TEST_F(CanvasDrawingTest, AMaskClipsItsChildrenToItsRectangle) {
    engine::GameObject* window =
        engine::DefaultControls::CreateElement(canvasObject, "Viewport", {400, 400});
    window->AddComponent<engine::Mask>();
    engine::DefaultControls::CreateImage(window, "Row", {800, 100}, engine::Color::Red());
    Draw();
    // The clip, the row's fill and the lifting clip make three calls. The check comes first
    // because the lines below index into the list.
    ASSERT_GE(backend.calls.size(), 3u);
    EXPECT_EQ(backend.calls[0].kind, "clip");
    EXPECT_NEAR(backend.calls[0].rect.x, 170.0f, 0.01f);  // (540 - 200) * 0.5
    EXPECT_NEAR(backend.calls[0].rect.width, 200.0f, 0.01f);
    EXPECT_EQ(backend.calls[1].kind, "rect");
    EXPECT_EQ(backend.calls.back().kind, "clip");
    EXPECT_FLOAT_EQ(backend.calls.back().rect.width, 0.0f);  // lifted afterwards
}

TEST_F(CanvasDrawingTest, ADisabledButtonLooksDisabledAndAPressedOneDarker) {
    engine::Button* button = engine::DefaultControls::CreateButton(canvasObject, "Play", "Play");
    // Redraws before looking, so each call sees the button's current state. If no square texture
    // is ever found, the same colour comes back each time and the darker check fails.
    auto drawnTint = [&] {
        Draw();
        for (const auto& call : backend.calls) {
            if (call.kind == "texture" && call.textureWidth == call.textureHeight) {
                return call.color;  // a slice of the rounded background
            }
        }
        return engine::Color::Clear();
    };
    engine::Color normal = drawnTint();
    engine::PointerEventData press;
    button->OnPointerDown(press);
    engine::Color pressed = drawnTint();
    // Switching the button off while it is still held also ends the press, which the last
    // expectation confirms.
    button->SetInteractable(false);
    engine::Color disabled = drawnTint();
    EXPECT_LT(pressed.r + pressed.g + pressed.b, normal.r + normal.g + normal.b);
    EXPECT_LT(disabled.a, normal.a * 0.75f);
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(CanvasDrawingTest, AnUnchangedLabelIsRasterisedOnce) {
    engine::Text* label = engine::DefaultControls::CreateText(canvasObject, "Money", "1250");
    Draw();
    // Taken as a baseline, so textures made for anything else in the first frame do not matter.
    // The counter runs on across frames.
    int afterFirst = backend.texturesCreated;
    Draw();
    Draw();
    EXPECT_EQ(backend.texturesCreated, afterFirst);
    label->SetText("1300");
    Draw();
    EXPECT_EQ(backend.texturesCreated, afterFirst + 1);
}

}  // namespace
