/*
 * Sends pointer events through the event system and checks which element receives them. Click
 * covers whole taps, while Pointer gives single Down, Move and Up steps for tests that care about
 * what happens in between. ClickCounter and DragProbe record what arrives, so the tests compare
 * counts and call order. The order of creation matters in the tests with overlapping elements,
 * because later siblings lie on top. Positions are in canvas units.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/i_begin_drag_handler.h"
#include "engine/ui/i_drag_handler.h"
#include "engine/ui/i_end_drag_handler.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace {

using engine::Button;
using engine::EventSystem;
using engine::PointerPhase;
using engine::Vec2;
using quorvell_test::UiFixture;

// Counts the clicks of a button.
struct ClickCounter {
    // The listener keeps a pointer to this counter, so the counter must stay where it is and
    // outlive any click on the button.
    explicit ClickCounter(Button* button) {
        button->OnClick.AddListener([this] { ++clicks; });
    }
    int clicks = 0;
};

// Writes down the drag calls it gets, with the pointer position in canvas units.
class DragProbe : public engine::Component,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler {
public:
    void OnBeginDrag(engine::PointerEventData& data) override { Note("begin", data); }
    void OnDrag(engine::PointerEventData& data) override { Note("drag", data); }
    void OnEndDrag(engine::PointerEventData& data) override { Note("end", data); }
    std::vector<std::string> calls;
    std::vector<Vec2> positions;

private:
    // Adds to both lists in step, so entry i of positions belongs to entry i of calls.
    void Note(const std::string& what, const engine::PointerEventData& data) {
        calls.push_back(what);
        positions.push_back(data.canvasPosition);
    }
};

class PointerRoutingTest : public UiFixture {
protected:
    // The name serves as the label too. The button is 400 by 160 around the given point, which
    // counts from the parent's lower left corner.
    Button* MakeButton(engine::GameObject* parent, const std::string& name, Vec2 at) {
        Button* button = engine::DefaultControls::CreateButton(parent, name, name);
        PlaceAt(&button->GetGameObject(), at, {400.0f, 160.0f});
        return button;
    }
};

TEST_F(PointerRoutingTest, AClickReachesOnlyTheTopmostElement) {
    // Of two siblings the later one is drawn on top.
    Button* below = MakeButton(canvasObject, "Below", {540, 960});
    // Covers the first button exactly, so only the drawing order can decide who gets the click.
    Button* above = MakeButton(canvasObject, "Above", {540, 960});
    // A canvas of a higher sorting order is above, whenever it was made.
    engine::GameObject* overlay = engine::DefaultControls::CreateCanvas(*scene, "Overlay", 10);
    // Both extra canvases get the same output size, so one screen point means the same canvas
    // point on all of them.
    overlay->GetComponent<engine::Canvas>()->SetOutputSize(1080, 1920);
    Button* popup = MakeButton(overlay, "Popup", {540, 400});
    // Made last but with order 0, it has to lose to the overlay of order 10.
    engine::GameObject* late = engine::DefaultControls::CreateCanvas(*scene, "Late", 0);
    late->GetComponent<engine::Canvas>()->SetOutputSize(1080, 1920);
    Button* menu = MakeButton(late, "Menu", {540, 400});
    ClickCounter belowClicks(below);
    ClickCounter aboveClicks(above);
    ClickCounter popupClicks(popup);
    ClickCounter menuClicks(menu);
    Click({540, 960});
    Click({540, 400});
    EXPECT_EQ(aboveClicks.clicks, 1);
    EXPECT_EQ(belowClicks.clicks, 0);
    EXPECT_EQ(popupClicks.clicks, 1);
    EXPECT_EQ(menuClicks.clicks, 0);
}

TEST_F(PointerRoutingTest, AClickOnAButtonsLabelBubblesUpToTheButton) {
    Button* button = MakeButton(canvasObject, "Play", {540, 960});
    // Makes the label catch the pointer in place of the button behind it. The label does not
    // handle clicks, so the event travels up to its parent.
    button->GetGameObject().Find("Text")->GetComponent<engine::Text>()->SetRaycastTarget(true);
    ClickCounter clicks(button);
    Click({540, 960});
    EXPECT_EQ(clicks.clicks, 1);
}

TEST_F(PointerRoutingTest, PressAndReleaseOnDifferentButtonsIsNoClick) {
    Button* left = MakeButton(canvasObject, "Left", {300, 960});
    Button* right = MakeButton(canvasObject, "Right", {780, 960});
    ClickCounter leftClicks(left);
    ClickCounter rightClicks(right);
    Pointer(PointerPhase::Down, {300, 960});
    // The press stays with the left button, so the right one gets no click from a release alone,
    // and the left one gets none because the pointer has gone.
    Pointer(PointerPhase::Move, {780, 960});
    Pointer(PointerPhase::Up, {780, 960});
    EXPECT_EQ(leftClicks.clicks, 0);
    EXPECT_EQ(rightClicks.clicks, 0);
    EXPECT_FALSE(left->IsPressed());
}

TEST_F(PointerRoutingTest, APressedButtonLooksPressedOnlyWhileThePointerIsOverIt) {
    Button* play = MakeButton(canvasObject, "Play", {300, 960});
    MakeButton(canvasObject, "Quit", {780, 960});
    ClickCounter clicks(play);
    engine::Graphic* look = play->TargetGraphic();
    ASSERT_NE(look, nullptr);
    // Runs a frame before reading, so the tint has caught up with the last pointer event.
    const auto tint = [&] {
        world.Frame(FRAME);
        return look->StateTint();
    };
    Pointer(PointerPhase::Down, {300, 960});
    EXPECT_EQ(tint(), play->PressedColor());
    struct Step {
        Vec2 to;
        bool looksPressed;
    };
    // Onto the other button, into the empty field, and back.
    for (const Step& step :
         {Step{{780, 960}, false}, Step{{540, 1700}, false}, Step{{320, 970}, true}}) {
        Pointer(PointerPhase::Move, step.to);
        EXPECT_TRUE(play->IsPressed());
        EXPECT_EQ(play->LooksPressed(), step.looksPressed) << step.to.x << "," << step.to.y;
        EXPECT_EQ(tint(), step.looksPressed ? play->PressedColor() : play->NormalColor());
    }
    Pointer(PointerPhase::Up, {320, 970});
    EXPECT_EQ(clicks.clicks, 1) << "let go over the button after sliding back: a click";
    EXPECT_EQ(tint(), play->NormalColor());
}

TEST_F(PointerRoutingTest, AButtonThatIsNotInteractableIgnoresClicks) {
    Button* button = MakeButton(canvasObject, "Publish", {540, 960});
    ClickCounter clicks(button);
    button->SetInteractable(false);
    Click({540, 960});
    EXPECT_EQ(clicks.clicks, 0);
    EXPECT_FALSE(button->IsPressed());

    button->SetInteractable(true);
    auto* group = canvasObject->AddComponent<engine::CanvasGroup>();
    group->SetInteractable(false);  // a group can switch off every widget below it
    Click({540, 960});
    EXPECT_EQ(clicks.clicks, 0);

    // The button's own flag and the group's flag must both be on for a click to count.
    group->SetInteractable(true);
    Click({540, 960});
    EXPECT_EQ(clicks.clicks, 1);
}

TEST_F(PointerRoutingTest, AnOpacityGroupLetsClicksThroughOnlyWhenItBlocksNothing) {
    struct Case {
        float alpha;
        bool blocksRaycasts;
        bool coverTakesClick;
    };
    // Only the blocking flag decides who gets the click. Both alphas appear with both settings to
    // show that opacity has no say in it.
    const Case cases[] = {
        {0.0f, false, false},  // an invisible screen that blocks nothing: the button below
        {0.0f, true, true},    // invisible but still catching the pointer
        {1.0f, false, false},  // visible, yet the pointer passes through
        {1.0f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("alpha " + std::to_string(c.alpha) + " blocks " +
                     std::to_string(c.blocksRaycasts));
        // Created before the cover, so it lies underneath.
        Button* below = MakeButton(canvasObject, "Below", {540, 960});
        engine::Image* cover =
            engine::DefaultControls::CreatePanel(canvasObject, "Failed", {1000, 1000});
        // The panel is centred on the canvas and 1000 on each side, so its point (500, 500) is
        // (540, 960) on the canvas, right above the other button.
        Button* coverButton = MakeButton(&cover->GetGameObject(), "Retry", {500, 500});
        auto* group = cover->GetGameObject().AddComponent<engine::CanvasGroup>();
        group->SetAlpha(c.alpha);
        group->SetBlocksRaycasts(c.blocksRaycasts);
        ClickCounter belowClicks(below);
        ClickCounter coverClicks(coverButton);
        Click({540, 960});
        EXPECT_EQ(coverClicks.clicks, c.coverTakesClick ? 1 : 0);
        EXPECT_EQ(belowClicks.clicks, c.coverTakesClick ? 0 : 1);
        // The elements live on after this round while its counters do not. Switching them off
        // keeps the next click away from them.
        below->GetGameObject().SetActive(false);
        cover->GetGameObject().SetActive(false);
    }
}

TEST_F(PointerRoutingTest, DragEventsKeepFlowingOutsideEveryElement) {
    engine::Image* entry =
        engine::DefaultControls::CreateImage(canvasObject, "Palette", {}, engine::Color::White());
    PlaceAt(&entry->GetGameObject(), {100, 100}, {150, 150});
    auto* probe = entry->GetGameObject().AddComponent<DragProbe>();

    // The press decides who owns the drag. Later moves go to this element wherever the pointer is.
    Pointer(PointerPhase::Down, {100, 100});
    Pointer(PointerPhase::Move, {105, 102});  // within the threshold: no drag yet
    EXPECT_TRUE(probe->calls.empty());
    Pointer(PointerPhase::Move, {500, 900});  // over nothing at all
    // The first long move raised both begin and drag, this one raises only drag, and the release
    // raises end, which makes four calls.
    Pointer(PointerPhase::Move, {700, 1500});
    EXPECT_TRUE(EventSystem::IsPointerOverUI(0));  // the press began on the interface
    Pointer(PointerPhase::Up, {700, 1500});

    EXPECT_EQ(probe->calls, (std::vector<std::string>{"begin", "drag", "drag", "end"}));
    EXPECT_NEAR(probe->positions.back().x, 700.0f, 0.01f);
    EXPECT_NEAR(probe->positions.back().y, 1500.0f, 0.01f);
    // With the press over, only the pointer's place counts, and nothing lies under it.
    EXPECT_FALSE(EventSystem::IsPointerOverUI(0));
}

TEST_F(PointerRoutingTest, PointerOverUiFollowsElementsThatTakeHits) {
    engine::Image* panel = engine::DefaultControls::CreatePanel(canvasObject, "Bar", {1080, 200});
    // The bar fills the top 200 units, y 1720 to 1920, so the pointer at y 600 is clear of it.
    PlaceAt(&panel->GetGameObject(), {540, 1820}, {1080, 200});
    Pointer(PointerPhase::Move, {540, 1820});
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    Pointer(PointerPhase::Move, {540, 600});
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
    // The bar stays active but no longer takes hits, so the same point now counts as free.
    panel->SetRaycastTarget(false);
    Pointer(PointerPhase::Move, {540, 1820});
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
}

TEST_F(PointerRoutingTest, DraggingAListFromOneOfItsButtonsScrollsItAndCancelsTheClick) {
    engine::ScrollRect* list =
        engine::DefaultControls::CreateScrollView(canvasObject, "Levels", {800, 600});
    PlaceAt(&list->GetGameObject(), {540, 960}, {800, 600});
    engine::GameObject* content = list->Content() ? &list->Content()->GetGameObject() : nullptr;
    ASSERT_NE(content, nullptr);
    std::vector<Button*> rows;
    for (int i = 0; i < 8; ++i) {
        // Eight rows of 150 are 1200 units in a view of 600, which leaves room to scroll.
        rows.push_back(engine::DefaultControls::CreateButton(content, "Row", "Level", {700, 150}));
    }
    ClickCounter firstClicks(rows[0]);
    // The rows get their places here. Without it the centre of the first row would be read too
    // early and the press could miss it.
    canvas->UpdateLayout();
    float before = list->Content()->AnchoredPosition().y;
    Vec2 onFirst = rows[0]->GetComponent<engine::RectTransform>()->CanvasRect().Center();
    Pointer(PointerPhase::Down, onFirst);
    // Moving up pulls the content up with the pointer. The press landed on a button, but the list
    // above it in the hierarchy takes over the drag, so the release is no click.
    Pointer(PointerPhase::Move, onFirst + Vec2{0, 60});
    Pointer(PointerPhase::Move, onFirst + Vec2{0, 160});
    Pointer(PointerPhase::Up, onFirst + Vec2{0, 160});
    EXPECT_EQ(firstClicks.clicks, 0);
    // Over 100 of the 160 units have to reach the content, enough to show that it follows the
    // pointer.
    EXPECT_GT(list->Content()->AnchoredPosition().y, before + 100.0f);
}

TEST_F(PointerRoutingTest, WhileInputIsBlockedPressesReachNoElement) {
    Button* button = MakeButton(canvasObject, "Play", {540, 960});
    ClickCounter clicks(button);
    EventSystem::Of(world).SetInputBlocked(true);
    Click({540, 960});
    EXPECT_EQ(clicks.clicks, 0);
    // The blocked click is not made up for later: after the second one the count is 1, not 2.
    EventSystem::Of(world).SetInputBlocked(false);
    Click({540, 960});
    EXPECT_EQ(clicks.clicks, 1);
}

}  // namespace
