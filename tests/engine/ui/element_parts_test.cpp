#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "recording_backend.h"
#include "ui_fixture.h"

namespace {

using quorvell_test::RecordingBackend;
using quorvell_test::UiFixture;

// The canvas remembers each element's components between frames; these tests change them
// between two frames and check that the second frame draws what is there now.
class ElementPartsTest : public UiFixture {
protected:
    void Draw() {
        backend.BeginFrame(engine::Color::Black());
        canvas->DrawScreen(backend);
    }
    // The fills drawn in the last frame in `color` (any opacity), in drawing order.
    std::vector<RecordingBackend::Call> Fills(engine::Color color) const {
        std::vector<RecordingBackend::Call> out;
        for (const auto& call : backend.calls) {
            if (call.kind == "rect" && call.color.r == color.r && call.color.g == color.g &&
                call.color.b == color.b) {
                out.push_back(call);
            }
        }
        return out;
    }
    RecordingBackend backend{1080, 1920};
    engine::Color red{1, 0, 0, 1};
    engine::Color blue{0, 0, 1, 1};
};

TEST_F(ElementPartsTest, ComponentsAddedOrDestroyedAfterAFrameCountInTheNext) {
    auto* panel = engine::DefaultControls::CreateImage(canvasObject, "Panel", {400, 400}, red);
    PlaceAt(&panel->GetGameObject(), {540, 960}, {400, 400});
    auto* inner =
        engine::DefaultControls::CreateImage(&panel->GetGameObject(), "Inner", {100, 100}, blue);
    Draw();
    ASSERT_EQ(Fills(blue).size(), 1u);
    EXPECT_FLOAT_EQ(Fills(blue)[0].color.a, 1.0f);

    // An opacity group added to the panel dims the inner image from the next frame on.
    auto* group = panel->GetGameObject().AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0.5f);
    Draw();
    ASSERT_EQ(Fills(blue).size(), 1u);
    EXPECT_FLOAT_EQ(Fills(blue)[0].color.a, 0.5f);

    // Asked to be destroyed, the group no longer counts, even before it is gone.
    engine::GameObject::Destroy(group);
    Draw();
    ASSERT_EQ(Fills(blue).size(), 1u);
    EXPECT_FLOAT_EQ(Fills(blue)[0].color.a, 1.0f);
    world.FlushDestroyed();
    Draw();
    ASSERT_EQ(Fills(blue).size(), 1u);
    EXPECT_FLOAT_EQ(Fills(blue)[0].color.a, 1.0f);

    // A second image on the inner element draws after the first; once it is destroyed and
    // gone, it draws no more.
    auto* second = inner->GetGameObject().AddComponent<engine::Image>();
    second->SetColor(red);
    Draw();
    ASSERT_EQ(Fills(red).size(), 2u);
    EXPECT_FLOAT_EQ(Fills(red)[1].rect.width, 100.0f);
    engine::GameObject::Destroy(second);
    world.FlushDestroyed();
    Draw();
    EXPECT_EQ(Fills(red).size(), 1u);
}

TEST_F(ElementPartsTest, AMaskAddedAfterAFrameClipsAndAReparentedChildFollowsItsNewParent) {
    auto* window = engine::DefaultControls::CreateImage(canvasObject, "Window", {200, 200}, red);
    PlaceAt(&window->GetGameObject(), {540, 960}, {200, 200});
    auto* child =
        engine::DefaultControls::CreateImage(&window->GetGameObject(), "Child", {600, 100}, blue);
    Draw();
    auto clips = [&] {
        int n = 0;
        for (const auto& call : backend.calls) {
            n += call.kind == "clip" && call.rect.width > 0.0f ? 1 : 0;
        }
        return n;
    };
    EXPECT_EQ(clips(), 0);
    window->GetGameObject().AddComponent<engine::Mask>();
    Draw();
    EXPECT_GT(clips(), 0);

    // Out from under the mask, the child draws unclipped again.
    child->GetGameObject().SetParent(canvasObject);
    Draw();
    EXPECT_EQ(clips(), 0);
    ASSERT_EQ(Fills(blue).size(), 1u);
}

}  // namespace
