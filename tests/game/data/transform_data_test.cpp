/*
 * Checks how a transform record keeps position, rotation and scale as lists of floats and turns
 * them into values when asked. For a position, one entry is fixed and two are the ends of a range
 * drawn from on each read; rotation and scale read their entries without a random source. The
 * setters replace the lists with numbers cut to two decimals, and ToJson writes the lists, not the
 * computed values. Position accepts the random source as a callable, which lets the tests count or
 * script the draws. The last tests cover the translation record, whose force is also a list.
 */
#include "game/data/transform_data.h"

#include <gtest/gtest.h>

#include "game/data/translation_data.h"

namespace {

using Quorvell::Data::RandomRange;
using Quorvell::Data::TransformData;
using Quorvell::Data::TranslationData;
using Quorvell::Data::Vector2;

TEST(DataTransformTest, CheckAFixedPositionReadsTheSameEveryTime) {
    TransformData t;
    t.posX = {1.5f};
    t.posY = {-2.25f};
    int draws = 0;
    // Counts its calls through the captured reference; the count must stay 0, since a list of one
    // entry needs no draw.
    const RandomRange random = [&](float a, float) {
        ++draws;
        return a;
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(t.Position(random), (Vector2{1.5f, -2.25f}));
    }
    EXPECT_EQ(draws, 0);
}

TEST(DataTransformTest, CheckARangedPositionDrawsAnewOnEveryRead) {
    TransformData t;
    t.posX = {1.0f, 3.0f};
    t.posY = {5.0f};
    float next = 1.0f;
    // Checks the bounds it is given, so a draw for the one-entry posY, with 5.0 as a bound, would
    // fail here. It answers 1.5, then 2.0, which shows that a second read does not reuse the first
    // result.
    const RandomRange random = [&](float a, float b) {
        EXPECT_EQ(a, 1.0f);
        EXPECT_EQ(b, 3.0f);
        next += 0.5f;
        return next;
    };
    EXPECT_EQ(t.Position(random), (Vector2{1.5f, 5.0f}));
    EXPECT_EQ(t.Position(random), (Vector2{2.0f, 5.0f}));
}

TEST(DataTransformTest, CheckTheDefaultSourceDrawsInsideTheRange) {
    TransformData t;
    t.posX = {1.0f, 3.0f};
    t.posY = {-4.0f, -2.0f};
    // Both ends of the range are allowed. Many draws are made because a single one could land
    // inside by chance.
    for (int i = 0; i < 200; ++i) {
        const Vector2 p = t.Position();
        ASSERT_GE(p.x, 1.0f);
        ASSERT_LE(p.x, 3.0f);
        ASSERT_GE(p.y, -4.0f);
        ASSERT_LE(p.y, -2.0f);
    }
}

TEST(DataTransformTest, CheckAPositionWithAnEmptyListIsTheOrigin) {
    TransformData t;
    t.posX = {4.0f};
    // posY is still empty, so the 4.0 in posX is dropped too: a position needs both lists.
    EXPECT_EQ(t.Position(), (Vector2{0.0f, 0.0f}));
    t.posX.clear();
    t.posY = {4.0f};
    EXPECT_EQ(t.Position(), (Vector2{0.0f, 0.0f}));
}

TEST(DataTransformTest, CheckWritingAPositionTruncatesToTwoDecimals) {
    TransformData t;
    // The cut goes toward zero: -0.019 becomes -0.01, where rounding down would give -0.02.
    t.SetPosition({2.0049f, -0.019f});
    EXPECT_EQ(t.posX, std::vector<float>{2.0f});
    EXPECT_EQ(t.posY, std::vector<float>{-0.01f});
    t.SetPosition({1.239f, -1.239f});
    EXPECT_EQ(t.posX, std::vector<float>{1.23f});
    EXPECT_EQ(t.posY, std::vector<float>{-1.23f});
    // Stored as the short decimals, not as float noise.
    const auto j = t.ToJson();
    // Compares the written text, because 1.23f widened to a double would print as
    // 1.2300000190734863.
    EXPECT_EQ(j["posX"].dump(), "[1.23]");
    EXPECT_EQ(j["posY"].dump(), "[-1.23]");
}

TEST(DataTransformTest, CheckRotationReadsTheFirstEntryWithoutADraw) {
    TransformData t;
    EXPECT_EQ(t.Rotation(), 0.0f);
    // Two entries are not a range here: the 90 is ignored and no source is asked.
    t.rotZ = {30.0f, 90.0f};
    EXPECT_EQ(t.Rotation(), 30.0f);
    t.SetRotation(-12.345f);
    EXPECT_EQ(t.rotZ, std::vector<float>{-12.34f});
    // Rounding would give 360; the cut keeps the angle below a full turn.
    t.SetRotation(359.999f);
    EXPECT_EQ(t.rotZ, std::vector<float>{359.99f});
}

TEST(DataTransformTest, CheckScaleListsReadAsPairs) {
    TransformData t;
    // An empty list gives zeros, one entry fills both halves of the pair, and entries after the
    // second are dropped.
    EXPECT_EQ(t.ScaleX(), (Vector2{0.0f, 0.0f}));
    t.scaleX = {0.8f};
    EXPECT_EQ(t.ScaleX(), (Vector2{0.8f, 0.8f}));
    t.scaleY = {0.5f, 1.5f, 9.0f};
    EXPECT_EQ(t.ScaleY(), (Vector2{0.5f, 1.5f}));
}

TEST(DataTransformTest, CheckWritingScalesStoresTwoTruncatedEntries) {
    TransformData t;
    // The two arguments are the two entries of the one scaleX list, not an x and a y scale.
    t.SetScaleX(1.239f, -0.019f);
    EXPECT_EQ(t.scaleX, (std::vector<float>{1.23f, -0.01f}));
    t.SetScaleY(0.8f, 0.8f);
    // A value that already has few decimals must come back as the same float; a careless cut could
    // turn 0.8 into 0.79.
    EXPECT_EQ(t.scaleY, (std::vector<float>{0.8f, 0.8f}));
    EXPECT_EQ(t.ScaleY(), (Vector2{0.8f, 0.8f}));
}

TEST(DataTransformTest, CheckConversionsAreNotStored) {
    TransformData t;
    t.SetPosition({1.0f, 2.0f});
    const auto j = t.ToJson();
    // The exact count together with the five names rules out any further key, such as a computed
    // position.
    EXPECT_EQ(j.size(), 5u);
    for (const char* key : {"posX", "posY", "rotZ", "scaleX", "scaleY"}) {
        EXPECT_TRUE(j.contains(key)) << key;
    }
}

TEST(DataTranslationTest, CheckForceIsTheFirstEntryOrZero) {
    TranslationData t;
    EXPECT_EQ(t.Force(), 0.0f);
    t.force = {2.0f, 5.0f};
    EXPECT_EQ(t.Force(), 2.0f);
    // A stored zero must fail a "greater than zero" test just as a missing force does.
    t.force = {0.0f};
    EXPECT_FALSE(t.Force() > 0.0f);
}

TEST(DataTranslationTest, CheckANewRecordHasNothingSet) {
    const TranslationData t;
    EXPECT_TRUE(t.destinations.empty());
    EXPECT_TRUE(t.force.empty());
    EXPECT_EQ(t.directionZ, 0.0f);
    EXPECT_FALSE(t.loop);
    EXPECT_FALSE(t.fromOutside);
    // The capital F is the name of the accessor; the stored list is force, so a computed value
    // must not appear under the accessor's name.
    EXPECT_FALSE(t.ToJson().contains("Force"));
}

}  // namespace
