/*
 * Checks that picture sizes can be read from SVG text and from a PNG file, and that a written PNG
 * decodes to the same bytes. The PNG test writes a small picture into a temporary folder, then
 * passes its path to the size reader, the decoder and the null backend. The readers and the writer
 * report failure by returning false, while the null backend throws.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/image_header.h"
#include "engine/render/null/null_render_backend.h"
#include "engine/render/sdl/png_writer.h"
#include "engine/render/sdl/sdl_image_decoder.h"
#include "services/settings/temp_folder.h"

namespace {

using engine::ImageHeader;

TEST(ImageHeaderTest, SvgSizesComeFromWidthHeightOrTheViewBox) {
    struct Case {
        const char* document;
        bool found;
        float width, height;
    };
    const Case cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="120">)", true, 100, 120},
        {R"(<svg width="64px" height='32px' viewBox="0 0 10 10">)", true, 64, 32},
        {R"(<svg viewBox="0 0 300 150">)", true, 300, 150},
        {R"(<svg viewBox="0,0,300,150" width="60">)", true, 60, 30},
        {R"(<svg height="1in" viewBox="0 0 2 1">)", true, 192, 96},
        {R"(<svg width="100%" height="100%" viewBox="0 0 40 20">)", true, 40, 20},
        {R"(<svg stroke-width="3" width="7" height="9">)", true, 7, 9},
        {R"(<?xml version="1.0"?><!-- no size --><svg xmlns="http://www.w3.org/2000/svg">)", false,
         0, 0},
        {"<html></html>", false, 0, 0},
    };
    // With one side given, the other follows from the viewBox: width 60 with a 300 x 150 box gives
    // height 30. An inch counts as 96 pixels, so 1in with a 2 x 1 box gives 192 x 96. Percentages
    // are passed over in favour of the viewBox, and stroke-width is not mistaken for width.
    for (const Case& c : cases) {
        float w = 0.0f;
        float h = 0.0f;
        EXPECT_EQ(ImageHeader::ParseSvgSize(c.document, w, h), c.found) << c.document;
        // The sizes are compared on success alone; what they hold after a failure is not part of
        // this test.
        if (c.found) {
            EXPECT_NEAR(w, c.width, 1e-3f) << c.document;
            EXPECT_NEAR(h, c.height, 1e-3f) << c.document;
        }
    }
}

TEST(ImageHeaderTest, PngSizesComeFromTheHeaderAndMissingFilesHaveNone) {
    const testing_support::TempFolder temp;
    const std::filesystem::path& folder = temp.Path();
    std::string png = (folder / "strip.png").string();
    // Unequal sides would expose swapped width and height. Alpha is 128 as well, so colours
    // multiplied by alpha on the way would come back as about 64.
    engine::PixelImage strip{7, 3, std::vector<uint8_t>(7 * 3 * 4, 128)};
    std::string error;
    ASSERT_TRUE(engine::PngWriter::Write(strip, png, error)) << error;
    int w = 0;
    int h = 0;
    ASSERT_TRUE(ImageHeader::ReadSize(png, w, h));
    EXPECT_EQ(w, 7);
    EXPECT_EQ(h, 3);
    // The decoder reads back what was written.
    engine::PixelImage back;
    engine::SdlImageDecoder decoder;
    ASSERT_TRUE(decoder.Decode(png, 0, back, error)) << error;
    EXPECT_EQ(back.rgba, strip.rgba);
    EXPECT_FALSE(ImageHeader::ReadSize((folder / "none.png").string(), w, h));
    EXPECT_FALSE(decoder.Decode((folder / "none.png").string(), 0, back, error));
    // The message has to name the file, so that a caller can tell which picture is missing.
    EXPECT_NE(error.find("none.png"), std::string::npos);
    // The null backend knows sizes only, and names a file it cannot read.
    engine::NullRenderBackend null;
    EXPECT_EQ(null.LoadTexture(png)->Width(), 7);
    EXPECT_THROW(null.LoadTexture((folder / "none.png").string()), std::runtime_error);
    // The writer does not create missing folders; it reports failure.
    EXPECT_FALSE(
        engine::PngWriter::Write(strip, (folder / "no-such-folder" / "x.png").string(), error));
}

}  // namespace
