/*
 * Tests two kinds of fitting: how much of an element a partly filled image covers, and which font
 * size a text picks for the room it has. The fill tests draw into a RecordingBackend and measure
 * the recorded rectangles. The text tests draw nothing and ask the label for its resolved size and
 * preferred extent. The output has the size of the reference layout, so one canvas unit is one
 * output pixel.
 */
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "recording_backend.h"
#include "ui_fixture.h"

namespace {

using engine::Image;
using quorvell_test::RecordingBackend;
using quorvell_test::UiFixture;

class ImageFillTest : public UiFixture {
protected:
    // Sum of the areas filled with flat rectangles, output pixels.
    float FilledArea() {
        // Starts a new frame and draws it before adding up, so the result reflects the image's
        // current settings. Overlapping rectangles would count twice, so the sum equals the
        // covered area only while the pieces of a fill stay apart.
        backend.BeginFrame(engine::Color::Black());
        canvas->DrawScreen(backend);
        float area = 0.0f;
        for (const auto& call : backend.calls) {
            if (call.kind == "rect") {
                area += call.rect.width * call.rect.height;
            }
        }
        return area;
    }
    RecordingBackend backend{1080, 1920};
};

TEST_F(ImageFillTest, AFilledImageCoversItsFillAmountOfTheElement) {
    Image* dial = engine::DefaultControls::CreateImage(canvasObject, "Timer", {400, 200},
                                                       engine::Color::Green());
    dial->SetImageType(Image::Type::Filled);
    const float whole = 400.0f * 200.0f;
    struct Case {
        Image::FillMethod method;
        float amount;
        float share;  // of the element's area
    };
    // The share equals the amount for each method, even for a radial fill on an element that is
    // not square. For example, 0.125 of 400 * 200 = 80000 is 10000 square pixels, and the
    // tolerance of 0.01 allows 800 either way.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0.25f, 0.25f},  {Image::FillMethod::Vertical, 0.6f, 0.6f},
        {Image::FillMethod::Radial360, 0.125f, 0.125f},  // one eighth turn: a triangle
        {Image::FillMethod::Radial360, 0.375f, 0.375f}, {Image::FillMethod::Radial360, 1.0f, 1.0f},
        {Image::FillMethod::Radial360, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        dial->SetFillMethod(c.method);
        dial->SetFillAmount(c.amount);
        EXPECT_NEAR(FilledArea() / whole, c.share, 0.01f);
    }
}

TEST_F(ImageFillTest, AHorizontalFillFromTheRightGrowsLeftwards) {
    Image* bar = engine::DefaultControls::CreateImage(canvasObject, "Fuel", {400, 100},
                                                      engine::Color::Green());
    bar->SetImageType(Image::Type::Filled);
    bar->SetFillAmount(0.5f);
    // Origin 1 starts the fill at the right edge. The bar spans x 340 to 740, so half of it begins
    // at 540 and is 200 wide.
    bar->SetFillOrigin(1);
    // Called only to draw a frame, and the returned area is not needed.
    FilledArea();
    ASSERT_FALSE(backend.calls.empty());
    EXPECT_NEAR(backend.calls.front().rect.x, 540.0f, 0.01f);  // the right half
    EXPECT_NEAR(backend.calls.front().rect.width, 200.0f, 0.01f);
}

TEST_F(ImageFillTest, BestFitChoosesTheLargestSizeThatFitsTheElement) {
    engine::Text* label =
        engine::DefaultControls::CreateText(canvasObject, "Message", "", 40, {400, 120});
    label->SetBestFit(true);
    // Best fit searches between these two sizes, whatever font size the label was created with.
    label->SetBestFitSizes(12, 90);
    label->SetText("Hi");
    float shortSize = label->ResolvedFontSize();
    label->SetText("Drag from the ship to the planet and land every ship of your fleet");
    float longSize = label->ResolvedFontSize();
    EXPECT_GT(shortSize, longSize);
    EXPECT_GE(longSize, 12.0f);
    EXPECT_LE(label->PreferredHeight(), 120.0f);
    // Fixes the size one step above the chosen one. Best fit has to be off before measuring, or
    // the label would pick its own size again.
    label->SetFontSize(longSize + 1);
    label->SetBestFit(false);
    EXPECT_GT(label->PreferredHeight(), 120.0f);  // one size larger no longer fits
}

TEST_F(ImageFillTest, BestFitFollowsTheElementsSizeAndWrappingOnceWorkedOut) {
    engine::Text* label =
        engine::DefaultControls::CreateText(canvasObject, "Hint", "", 40, {400, 120});
    label->SetBestFit(true);
    label->SetBestFitSizes(12, 90);
    label->SetText("Drag from the ship to the planet and land every ship of your fleet");
    const float tall = label->ResolvedFontSize();
    EXPECT_FLOAT_EQ(label->ResolvedFontSize(), tall) << "asked again, the same size";
    engine::RectTransform* rect = label->GetRectTransform();
    // Axis 1 is the height, which drops from 120 to 60 while the width stays at 400.
    rect->SetSizeWithCurrentAnchors(1, 60.0f);
    const float low = label->ResolvedFontSize();
    EXPECT_LT(low, tall) << "a lower element takes a smaller size";
    // Without wrapping the whole sentence has to fit 400 units on a single line, so the width
    // becomes the tighter limit.
    label->SetWrapping(false);
    EXPECT_LT(label->ResolvedFontSize(), low) << "one line across the width is smaller still";
    label->SetWrapping(true);
    EXPECT_FLOAT_EQ(label->ResolvedFontSize(), low);
    rect->SetSizeWithCurrentAnchors(1, 120.0f);
    EXPECT_FLOAT_EQ(label->ResolvedFontSize(), tall) << "back to its height, back to its size";
}

TEST_F(ImageFillTest, ShrinkToFitKeepsTheSizeWhileItFitsAndShrinksLongTextsAndLongWords) {
    engine::Text* label =
        engine::DefaultControls::CreateText(canvasObject, "Title", "", 60, {360, 90});
    label->SetBold(true);
    // The factor sets the smallest size allowed as a share of the font size: 0.4 * 60 = 24, the
    // lower bound checked below.
    label->SetShrinkToFit(0.4f);
    label->SetText("Go!");
    EXPECT_FLOAT_EQ(label->ResolvedFontSize(), 60.0f) << "a short text is never grown";
    // A caption on one line wider than the element shrinks until it fits the width.
    label->SetWrapping(false);
    label->SetText("Abbandona la missione");
    const float shrunk = label->ResolvedFontSize();
    EXPECT_LT(shrunk, 60.0f);
    EXPECT_GE(shrunk, 24.0f);
    // Sets the shrunk size as a plain font size and turns fitting off, so the widths below are
    // measured at exactly that size and then at one above it.
    label->SetFontSize(shrunk);
    label->SetBestFit(false);
    EXPECT_LE(label->PreferredWidth(), 360.0f);
    label->SetFontSize(shrunk + 1);
    EXPECT_GT(label->PreferredWidth(), 360.0f) << "one size larger runs past the edge";
}

}  // namespace
