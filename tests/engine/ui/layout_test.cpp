/*
 * Checks where layout puts elements, mostly by comparing rectangles in canvas units whose y axis
 * runs upwards. The first tests cover single elements: anchors and pivots, the scale from canvas
 * to screen, and hits on a rotated element. The later ones cover containers: vertical and
 * horizontal groups, a size fitter and a scrolling list. Container results are settled by
 * UpdateLayout, so those tests call it after building or changing children and before reading
 * positions.
 */
#include <gtest/gtest.h>

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/vertical_layout_group.h"
#include "ui_fixture.h"

namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Vec2;
using quorvell_test::UiFixture;

class LayoutTest : public UiFixture {
protected:
    // Makes the box an image rather than a bare element, so a raycast can hit it.
    RectTransform* Box(engine::GameObject* parent, Vec2 size) {
        return engine::DefaultControls::CreateImage(parent, "Box", size, engine::Color::White())
            ->GetRectTransform();
    }
};

TEST_F(LayoutTest, AnchorsPivotAndMarginsPlaceAnElementInItsParent) {
    engine::GameObject* panel =
        engine::DefaultControls::CreateElement(canvasObject, "Panel", {800, 600});
    PlaceAt(panel, {540, 960}, {800, 600});  // spans x 140..940, y 660..1260
    RectTransform* child = Box(panel, {100, 50});
    struct Case {
        Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect expected;  // canvas units
    };
    // The anchor point in the parent plus the position gives the pivot, and the pivot says which
    // part of the element lies there. In the second case the top left corner (140, 1260) moves by
    // (20, -30) to (160, 1230), and a box 50 high hanging from it has its bottom at 1180. With
    // anchors spread apart, sizeDelta is added to the parent's extent: in the fourth case 800 - 40
    // = 760 wide and 600 - 60 = 540 high.
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {490, 935, 100, 50}},
        {{0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}, {160, 1180, 100, 50}},
        {{1, 0}, {1, 0}, {1, 0}, {0, 0}, {100, 50}, {840, 660, 100, 50}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60}, {160, 690, 760, 540}},
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 80}, {140, 670, 800, 80}},
    };
    for (const Case& c : cases) {
        child->SetAnchors(c.anchorMin, c.anchorMax);
        child->SetPivot(c.pivot);
        child->SetAnchoredPosition(c.position);
        child->SetSizeDelta(c.sizeDelta);
        Rect got = child->CanvasRect();
        EXPECT_NEAR(got.x, c.expected.x, 0.01f);
        EXPECT_NEAR(got.y, c.expected.y, 0.01f);
        EXPECT_NEAR(got.width, c.expected.width, 0.01f);
        EXPECT_NEAR(got.height, c.expected.height, 0.01f);
    }
    // The margins are given as left, bottom, right, top: 140 + 10, 660 + 20, 940 - 30 and 1260 -
    // 40.
    child->Stretch(10, 20, 30, 40);
    Rect stretched = child->CanvasRect();
    EXPECT_NEAR(stretched.x, 150.0f, 0.01f);
    EXPECT_NEAR(stretched.y, 680.0f, 0.01f);
    EXPECT_NEAR(stretched.XMax(), 910.0f, 0.01f);
    EXPECT_NEAR(stretched.YMax(), 1220.0f, 0.01f);
}

TEST_F(LayoutTest, APortraitLayoutFitsAnyWindowAndScreenPositionsRoundTrip) {
    // The scale is 900 / 1920 = 0.46875. The canvas keeps its height of 1920 and widens to about
    // 3413 units, so nothing of the portrait layout is cut off.
    canvas->SetOutputSize(1600, 900);  // a landscape window: the height decides
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 900.0f / 1920.0f);
    EXPECT_NEAR(canvas->Size().y, 1920.0f, 0.01f);
    EXPECT_NEAR(canvas->Size().x, 1600.0f / (900.0f / 1920.0f), 0.1f);
    RectTransform* icon = Box(canvasObject, {100, 100});
    icon->SetLocalScale({2, 2, 1});
    icon->SetScreenPosition({400, 300});
    EXPECT_NEAR(icon->ScreenPosition().x, 400.0f, 0.01f);
    EXPECT_NEAR(icon->ScreenPosition().y, 300.0f, 0.01f);
    engine::PixelRect onScreen = icon->ScreenRect();
    // The local scale doubles the 100 unit box to 200 units, which is 93.75 pixels here. The box
    // is centred on its screen position, so it starts half of that to the left of 400.
    float side = 200.0f * canvas->ScaleFactor();
    EXPECT_NEAR(onScreen.width, side, 0.01f);
    EXPECT_NEAR(onScreen.x, 400.0f - side / 2, 0.01f);
}

TEST_F(LayoutTest, ATurnedElementIsHitWhereItIsDrawn) {
    RectTransform* bar = Box(canvasObject, {600, 60});
    PlaceAt(&bar->GetGameObject(), {540, 960}, {600, 60});
    bar->SetLocalRotationZ(90.0f);  // now standing upright
    // Turned, the bar covers x 510 to 570 and y 660 to 1260. This point is inside only after the
    // turn, and the next one was inside only before it.
    EXPECT_TRUE(bar->ContainsScreenPoint(canvas->CanvasToScreen({540, 1200})));
    EXPECT_FALSE(bar->ContainsScreenPoint(canvas->CanvasToScreen({780, 960})));
    EXPECT_EQ(canvas->Raycast(canvas->CanvasToScreen({540, 1200})), &bar->GetGameObject());
}

TEST_F(LayoutTest, AVerticalGroupStacksActiveChildrenAndAFitterGrowsWithThem) {
    engine::GameObject* list =
        engine::DefaultControls::CreateElement(canvasObject, "List", {500, 10});
    list->GetComponent<RectTransform>()->Place({0, 1}, {0, 1}, {100, -100}, {500, 10});
    auto* group = list->AddComponent<engine::VerticalLayoutGroup>();
    // The values are left, right, top and bottom. The left and right ones narrow the children to
    // 500 - 20 = 480.
    group->SetPadding({10, 10, 20, 30});
    group->SetSpacing(5);
    // The group sets the children's widths but leaves their heights alone, so the preferred height
    // of 60 given below has no effect until the second layout.
    group->SetChildControl(true, false);
    list->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    RectTransform* first = Box(list, {50, 100});
    RectTransform* hidden = Box(list, {50, 70});
    RectTransform* second = Box(list, {50, 40});
    second->GetGameObject().AddComponent<engine::LayoutElement>()->SetPreferredHeight(60);
    // An inactive child takes neither height nor spacing, so the total is 20 + 100 + 5 + 40 + 30 =
    // 195.
    hidden->GetGameObject().SetActive(false);
    canvas->UpdateLayout();

    // The list's top edge is at 1920 - 100 = 1820.
    EXPECT_NEAR(list->GetComponent<RectTransform>()->Size().y, 20 + 100 + 5 + 40 + 30, 0.01f);
    Rect a = first->CanvasRect();
    Rect b = second->CanvasRect();
    EXPECT_NEAR(a.YMax(), 1820 - 20, 0.01f);
    EXPECT_NEAR(a.x, 110, 0.01f);
    EXPECT_NEAR(a.width, 480, 0.01f);  // widths follow the list, heights stay the children's
    EXPECT_NEAR(b.YMax(), a.y - 5, 0.01f);
    EXPECT_NEAR(b.height, 40, 0.01f);

    group->SetChildControl(true, true);  // now heights follow what each child prefers
    canvas->UpdateLayout();
    EXPECT_NEAR(second->CanvasRect().height, 60, 0.01f);
}

TEST_F(LayoutTest, AHorizontalGroupCentresItsRow) {
    engine::GameObject* bar =
        engine::DefaultControls::CreateElement(canvasObject, "Slots", {1000, 200});
    PlaceAt(bar, {540, 960}, {1000, 200});
    auto* group = bar->AddComponent<engine::HorizontalLayoutGroup>();
    group->SetChildControl(false, false);
    group->SetSpacing(20);
    group->SetChildAlignment(engine::TextAlignment::MiddleCenter);
    RectTransform* left = Box(bar, {150, 150});
    RectTransform* right = Box(bar, {150, 150});
    canvas->UpdateLayout();
    // Two boxes and the gap make a row of 150 + 20 + 150 = 320, half of it on each side of the
    // bar's centre at 540.
    EXPECT_NEAR(left->CanvasRect().x, 540 - 160, 0.01f);
    EXPECT_NEAR(right->CanvasRect().XMax(), 540 + 160, 0.01f);
    EXPECT_NEAR(left->CanvasRect().Center().y, 960, 0.01f);
}

TEST_F(LayoutTest, AListScrollsNoFurtherThanItsEnds) {
    engine::ScrollRect* list =
        engine::DefaultControls::CreateScrollView(canvasObject, "Board", {600, 500});
    engine::GameObject* content = &list->Content()->GetGameObject();
    // Ten rows of 100 units need more than the 500 the view offers, so there is something to
    // scroll.
    for (int i = 0; i < 10; ++i) {
        Box(content, {500, 100});
    }
    canvas->UpdateLayout();
    RectTransform* viewport = list->Viewport();
    EXPECT_FLOAT_EQ(list->VerticalNormalizedPosition(), 1.0f);  // starts at the top
    list->SetVerticalNormalizedPosition(0.0f);
    // Position 0 is the end of the list, where the bottom edges of content and viewport meet.
    EXPECT_NEAR(list->Content()->CanvasRect().y, viewport->CanvasRect().y, 0.01f);
    Pointer(engine::PointerPhase::Down, {540, 960});
    // The pointer ends 2000 units above its start. The list is already at its end, so none of that
    // may move it.
    for (int i = 1; i <= 10; ++i) {
        Pointer(engine::PointerPhase::Move, {540, 960.0f + 200.0f * i});  // far past the end
    }
    Pointer(engine::PointerPhase::Up, {540, 2960});
    EXPECT_FLOAT_EQ(list->VerticalNormalizedPosition(), 0.0f);
    EXPECT_NEAR(list->Content()->CanvasRect().y, viewport->CanvasRect().y, 0.01f);
    list->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(list->VerticalNormalizedPosition(), 0.5f, 0.001f);
}

}  // namespace
