/*
 * Draws small textures into a 64 by 64 offscreen target and reads the pixels back, so the backend
 * is judged by the picture it produces. Place turns a top-left corner and a size into the centre
 * and size of a TextureDraw, and Frame runs one whole frame over a list of them. The last test
 * needs no backend and compares generated rounded rectangles with the opacity reported for their
 * middle.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/sdl/sdl_render_backend.h"
#include "engine/ui/shape_pixels.h"

namespace {

using engine::Color;
using engine::PixelImage;
using engine::SdlRenderBackend;
using engine::TextureDraw;

constexpr int SIZE = 64;

// A picture whose every pixel differs from its neighbours, so that any change in how it is
// resampled shows.
engine::TexturePtr Gradient(SdlRenderBackend& backend) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // With x and y at most 7, red and green reach 224 and blue falls no lower than 143, so
            // no value wraps round in a byte.
            rgba.insert(rgba.end(), {static_cast<uint8_t>(x * 32), static_cast<uint8_t>(y * 32),
                                     static_cast<uint8_t>(255 - x * 16), 255});
        }
    }
    return backend.CreateTexture(8, 8, rgba);
}

TextureDraw Place(float left, float top, float width, float height) {
    TextureDraw draw;
    // For example, Place(5.3, 10.5, 30.8, 10.6) puts the centre at (20.7, 15.8).
    draw.center = {left + width * 0.5f, top + height * 0.5f};
    draw.size = {width, height};
    return draw;
}

PixelImage Frame(SdlRenderBackend& backend, const engine::Texture& texture,
                 const std::vector<TextureDraw>& draws) {
    backend.BeginFrame(Color::Black());
    for (const TextureDraw& draw : draws) {
        backend.DrawTexture(texture, draw);
    }
    backend.EndFrame();
    PixelImage image;
    // A failed read fails the test without stopping it, and the image is still returned.
    EXPECT_TRUE(backend.ReadPixels(image));
    return image;
}

TEST(SdlRenderBackendTest, PiecesLaidEdgeToEdgeAtFractionalPixelsMeetWithoutASeam) {
    // The first piece ends at 21.1, where the second begins: cutting position and size down
    // each on its own would leave row 20 empty.
    auto backend = SdlRenderBackend::CreateOffscreen(SIZE, SIZE);
    std::vector<uint8_t> white(4 * 4 * 4, 255);
    auto texture = backend->CreateTexture(4, 4, white);
    PixelImage image = Frame(*backend, *texture,
                             {Place(5.3f, 10.5f, 30.8f, 10.6f), Place(5.3f, 21.1f, 30.8f, 8.9f),
                              Place(36.1f, 10.5f, 10.0f, 19.5f)});
    // Together the pieces span 5.3 to 46.1 across and 10.5 to 30.0 down. Row 10 is left out
    // because the top edge cuts it in half, but column 5 must be fully white.
    for (int y = 11; y < 30; ++y) {
        for (int x = 5; x < 46; ++x) {
            ASSERT_EQ(image.At(x, y).ToHtml(), Color::White().ToHtml()) << "at " << x << ", " << y;
        }
    }
    // The background must survive just outside the edges, so a seam cannot be hidden by drawing
    // the pieces too large.
    EXPECT_EQ(image.At(4, 20).ToHtml(), Color::Black().ToHtml());
    EXPECT_EQ(image.At(20, 30).ToHtml(), Color::Black().ToHtml());
}

TEST(SdlRenderBackendTest, APictureDrawnScaledFrameAfterFrameLooksTheSameOnceItsCopyIsKept) {
    auto backend = SdlRenderBackend::CreateOffscreen(SIZE, SIZE);
    auto texture = Gradient(*backend);
    struct Case {
        const char* name;
        TextureDraw draw;
    };
    TextureDraw tinted = Place(3.0f, 4.0f, 37.0f, 29.0f);
    tinted.tint = {1.0f, 0.5f, 0.25f, 0.5f};
    TextureDraw part = Place(10.0f, 10.0f, 40.0f, 40.0f);
    part.source = {2.0f, 3.0f, 4.0f, 2.0f};
    const Case cases[] = {{"enlarged", Place(2.0f, 2.0f, 50.0f, 41.0f)},
                          {"tinted and see-through", tinted},
                          {"a part of it", part},
                          {"at its own size", Place(20.0f, 20.0f, 8.0f, 8.0f)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PixelImage first = Frame(*backend, *texture, {c.draw});
        // Frames 1 to 5 must match frame 0 byte for byte. Whether frame 0 itself is right is not
        // judged here.
        for (int frame = 1; frame < 6; ++frame) {
            const PixelImage later = Frame(*backend, *texture, {c.draw});
            ASSERT_EQ(later.rgba, first.rgba) << "frame " << frame;
        }
    }
}

TEST(ShapePixelsTest, TheMiddleOfARoundedRectangleIsTheOpacityItIsFilledWith) {
    struct Case {
        int radius;
        int outline;
        float centre;
    };
    // Filled shapes are opaque in the middle, rings empty, a ring wider than the radius full.
    const Case cases[] = {{1, 0, 1.0f}, {18, 0, 1.0f}, {6, 2, 0.0f}, {18, 1, 0.0f}, {3, 6, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "radius " << c.radius << ", outline " << c.outline);
        const int side = engine::ShapePixels::RoundedRectSide(c.radius);
        const int border = engine::ShapePixels::RoundedRectBorder(c.radius);
        std::vector<uint8_t> rgba = engine::ShapePixels::RoundedRect(c.radius, c.outline);
        EXPECT_FLOAT_EQ(engine::ShapePixels::RoundedRectCentre(c.radius, c.outline), c.centre);
        for (int y = border; y < side - border; ++y) {
            for (int x = border; x < side - border; ++x) {
                // Pixels are four bytes with alpha last, so + 3 picks the opacity: 1.0 becomes 255
                // and 0.0 becomes 0.
                EXPECT_EQ(rgba[(static_cast<size_t>(y) * side + x) * 4 + 3],
                          static_cast<uint8_t>(c.centre * 255.0f))
                    << "at " << x << ", " << y;
            }
        }
    }
}

}  // namespace
