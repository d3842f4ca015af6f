/*
 * Checks HTML colour parsing, seeded random ranges and quaternion blending by calling the value
 * types directly, without a world. The random generator keeps its state between calls, so that
 * test seeds it before drawing.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "engine/core/color.h"
#include "engine/core/quaternion.h"
#include "engine/core/random.h"

namespace {

using engine::Color;

struct ColorCase {
    const char* text;
    Color expected;
};

TEST(ColorTest, HtmlFormsParse) {
    // A short form doubles each digit, so the alpha 8 becomes 0x88, or 136 / 255, about 0.53.
    // Without alpha digits the colour is opaque.
    const ColorCase cases[] = {
        {"#F00", {1, 0, 0, 1}},
        {"#0F08", {0, 1, 0, 0x88 / 255.0f}},
        {"#336699", {0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1}},
        {"#33669980", {0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 0x80 / 255.0f}},
        {"red", {1, 0, 0, 1}},
        {"Grey", {0x80 / 255.0f, 0x80 / 255.0f, 0x80 / 255.0f, 1}},
        {"orange", {1, 0xa5 / 255.0f, 0, 1}},
    };
    for (const auto& c : cases) {
        auto parsed = Color::TryParseHtml(c.text);
        // Ends the test here on a failed parse, because reading an empty optional below would be
        // undefined.
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_NEAR(parsed->r, c.expected.r, 1e-4f) << c.text;
        EXPECT_NEAR(parsed->g, c.expected.g, 1e-4f) << c.text;
        EXPECT_NEAR(parsed->b, c.expected.b, 1e-4f) << c.text;
        EXPECT_NEAR(parsed->a, c.expected.a, 1e-4f) << c.text;
    }
}

TEST(ColorTest, BadColoursAreRefusedWithAnError) {
    // Covers wrong digit counts (0, 2, 5 and 10), digits that are not hexadecimal, an unknown name
    // and empty text.
    for (const char* bad : {"", "#", "#12", "#12345", "#GGGGGG", "notacolour", "#1234567890"}) {
        EXPECT_FALSE(Color::TryParseHtml(bad).has_value()) << bad;
        EXPECT_THROW(Color::ParseHtml(bad), std::invalid_argument) << bad;
    }
}

TEST(RandomTest, RangesIncludeBothEndsAndRepeatWithASeed) {
    // A fixed seed makes the 500 draws the same on each run.
    engine::Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
        seen.insert(engine::Random::Range(0, 3));
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
    engine::Random::InitState(42);
    float a = engine::Random::Range(-1.0f, 1.0f);
    engine::Random::InitState(42);
    EXPECT_EQ(a, engine::Random::Range(-1.0f, 1.0f));
    EXPECT_EQ(engine::Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(QuaternionTest, LerpTakesTheShortWayRound) {
    auto from = engine::Quaternion::EulerZ(350.0f);
    auto to = engine::Quaternion::EulerZ(10.0f);
    float half = engine::Quaternion::Lerp(from, to, 0.5f).EulerZDegrees();
    // The short way from 350 to 10 passes through 0, while the long way would give 180. Rounding
    // may land just above 0 or just below 360, so both are accepted.
    EXPECT_TRUE(half < 0.01f || half > 359.99f) << half;
    float quarter = engine::Quaternion::Lerp(engine::Quaternion::EulerZ(0.0f),
                                             engine::Quaternion::EulerZ(90.0f), 0.5f)
                        .EulerZDegrees();
    EXPECT_NEAR(quarter, 45.0f, 1e-3f);
}

}  // namespace
