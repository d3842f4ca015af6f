/*
 * Rasterizes short strings and judges the resulting bitmaps by their size, line count and pixels.
 * The fixture gives each test a fresh SdlTextRasterizer, so its cache and its RasterizeCount start
 * anew. Request fixes the size at 32 pixels, and InkColumns finds how far the ink of one band of
 * rows reaches.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/text/sdl/sdl_text_rasterizer.h"

namespace {

using engine::SdlTextRasterizer;
using engine::TextAlignment;
using engine::TextBitmap;
using engine::TextRequest;

// Columns of `bitmap` that hold any ink, between rows `top` and `bottom`.
std::pair<int, int> InkColumns(const TextBitmap& bitmap, int top, int bottom) {
    // A band without ink gives {width, -1}, so callers can tell it by last being less than first.
    int first = bitmap.width;
    int last = -1;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            // The threshold leaves out faint edge pixels, which would otherwise widen the measured
            // span.
            if (bitmap.rgba[(static_cast<size_t>(y) * bitmap.width + x) * 4 + 3] > 40) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

class SdlTextRasterizerTest : public ::testing::Test {
protected:
    TextRequest Request(const std::string& text, int wrap = 0) const {
        TextRequest request;
        request.text = text;
        request.pixelSize = 32;
        request.wrapWidth = wrap;
        return request;
    }
    SdlTextRasterizer rasterizer;
};

TEST_F(SdlTextRasterizerTest, WrappingBreaksBetweenWordsAndMeasuringAgreesWithDrawing) {
    TextRequest request = Request("Land every ship of the fleet", 0);
    auto oneLine = rasterizer.Rasterize(request);
    EXPECT_EQ(oneLine->lineCount, 1);
    // Half the unwrapped width cannot hold the whole text, so at least one break is certain.
    request.wrapWidth = oneLine->width / 2;
    auto wrapped = rasterizer.Rasterize(request);
    EXPECT_GE(wrapped->lineCount, 2);
    EXPECT_LE(wrapped->width, request.wrapWidth);
    EXPECT_GT(wrapped->height, oneLine->height);
    EXPECT_EQ(rasterizer.Measure(request).x, static_cast<float>(wrapped->width));
    EXPECT_EQ(rasterizer.Measure(request).y, static_cast<float>(wrapped->height));
    EXPECT_EQ(rasterizer.LineWidths(request).size(), static_cast<size_t>(wrapped->lineCount));
}

TEST_F(SdlTextRasterizerTest, AWordWiderThanTheLineIsCutBetweenCharacters) {
    auto bitmap = rasterizer.Rasterize(Request("Supercalifragilistic", 120));
    EXPECT_GE(bitmap->lineCount, 2);
    EXPECT_LE(bitmap->width, 120);
}

TEST_F(SdlTextRasterizerTest, LinesAreAlignedAcrossTheBlockAndColoured) {
    TextRequest request = Request("WWWWWWWW\nW");
    request.alignment = TextAlignment::MiddleCenter;
    request.color = {1.0f, 0.0f, 0.0f, 1.0f};
    auto bitmap = rasterizer.Rasterize(request);
    // The second line starts one line height down, so the search from there sees only the single
    // W.
    int lineHeight = rasterizer.LineHeight(32, false);
    auto [first, last] = InkColumns(*bitmap, lineHeight, bitmap->height);
    ASSERT_GE(last, first);
    int left = first;
    // Counts the empty columns on the right: in a width of 200 with ink in columns 90 to 109, both
    // sides give 90.
    int right = bitmap->width - 1 - last;
    EXPECT_NEAR(left, right, 3);  // the short line sits in the middle
    // Equal margins alone would also fit a line that fills the block; this shows that the short
    // line really is short.
    EXPECT_GT(left, bitmap->width / 4);
    for (size_t i = 0; i < bitmap->rgba.size(); i += 4) {
        if (bitmap->rgba[i + 3] > 0) {  // every inked pixel is red
            // Red stays 255 even where alpha is low, so the colour is not multiplied by the
            // opacity.
            ASSERT_EQ(bitmap->rgba[i], 255);
            ASSERT_EQ(bitmap->rgba[i + 1], 0);
        }
    }
}

TEST_F(SdlTextRasterizerTest, AnUnchangedRequestComesFromTheCache) {
    TextRequest request = Request("Mission 5");
    auto first = rasterizer.Rasterize(request);
    auto second = rasterizer.Rasterize(request);
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(rasterizer.RasterizeCount(), 1);
    // Weight must count as part of the request, or the regular bitmap would be returned here.
    request.bold = true;
    auto bold = rasterizer.Rasterize(request);
    EXPECT_EQ(rasterizer.RasterizeCount(), 2);
    EXPECT_GT(bold->width, first->width);
}

TEST_F(SdlTextRasterizerTest, EmptyTextDrawsNothingButStillHasALineHeight) {
    auto bitmap = rasterizer.Rasterize(Request(""));
    EXPECT_EQ(bitmap->width, 0);
    EXPECT_EQ(bitmap->lineCount, 0);
    EXPECT_GT(rasterizer.LineHeight(32, false), 30);
}

}  // namespace
