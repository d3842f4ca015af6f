/*
 * Checks the rules by which a list of floats stands for one number: an empty list gives a
 * fallback, one entry is fixed, and from two on the first two are the ends of a random draw. Draw
 * asks the source passed to it, or else a default that SetDefaultRandom replaces and that null
 * sets back to the built-in generator. SeedBuiltIn makes that generator repeatable. The default
 * and the seed are static state that outlives a test, so a test that relies on them sets them
 * first, and the one that installs its own source removes it.
 */
#include "game/data/value_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Quorvell::Data::RandomRange;
using Quorvell::Data::ValueList;

// A random source that records its calls and answers from a script.
struct ScriptedRandom {
    std::vector<std::pair<float, float>> calls;
    std::vector<float> answers;
    // Position in the script. It wraps round when the answers run out, so two answers serve a
    // third draw with the first one again.
    size_t next = 0;
    RandomRange Source() {
        // The returned source holds a pointer to this object, so the object must stay alive and in
        // place while the source is used.
        return [this](float a, float b) {
            calls.emplace_back(a, b);
            // With no script the first bound is the answer. Testing for that first also avoids a
            // remainder by zero.
            return answers.empty() ? a : answers[next++ % answers.size()];
        };
    }
};

TEST(DataValueListTest, CheckAnEmptyListHasNoValueAndFallsBack) {
    ScriptedRandom random;
    EXPECT_FALSE(ValueList::HasValue({}));
    // Without a third argument the fallback is 0; the next lines pass their own.
    EXPECT_EQ(ValueList::Draw({}, random.Source()), 0.0f);
    EXPECT_EQ(ValueList::Draw({}, random.Source(), 4.5f), 4.5f);
    EXPECT_EQ(ValueList::First({}, -1.0f), -1.0f);
    EXPECT_TRUE(random.calls.empty());
}

TEST(DataValueListTest, CheckOneEntryIsAFixedValueWithoutADraw) {
    ScriptedRandom random;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(ValueList::Draw({1.5f}, random.Source()), 1.5f);
    }
    EXPECT_TRUE(random.calls.empty());
}

TEST(DataValueListTest, CheckTwoEntriesDrawBetweenThemEachTime) {
    ScriptedRandom random;
    random.answers = {1.2f, 2.9f};
    EXPECT_EQ(ValueList::Draw({1.0f, 3.0f}, random.Source()), 1.2f);
    EXPECT_EQ(ValueList::Draw({1.0f, 3.0f}, random.Source()), 2.9f);
    // Stops here when the count is wrong, since calls[0] on an empty vector would be undefined
    // behaviour.
    ASSERT_EQ(random.calls.size(), 2u);
    EXPECT_EQ(random.calls[0], std::make_pair(1.0f, 3.0f));
}

TEST(DataValueListTest, CheckEntriesBeyondTheSecondAreIgnored) {
    ScriptedRandom random;
    ValueList::Draw({2.0f, 4.0f, 100.0f, -7.0f}, random.Source());
    ASSERT_EQ(random.calls.size(), 1u);
    EXPECT_EQ(random.calls[0], std::make_pair(2.0f, 4.0f));
}

TEST(DataValueListTest, CheckTheBuiltInDrawStaysInTheRangeAndReachesBothHalves) {
    // The fixed seed gives the same 2000 draws on each run, so the spread check below cannot fail
    // now and then. Setting null removes a source that another test may have left.
    ValueList::SeedBuiltIn(42);
    ValueList::SetDefaultRandom(nullptr);
    bool low = false, high = false;
    for (int i = 0; i < 2000; ++i) {
        const float v = ValueList::Draw({1.0f, 3.0f});
        ASSERT_GE(v, 1.0f);
        ASSERT_LE(v, 3.0f);
        // Asks for a hit in the lowest quarter (1.0 to 1.5) and one in the highest (2.5 to 3.0),
        // so a generator stuck in the middle or at one end fails.
        low = low || v < 1.5f;
        high = high || v > 2.5f;
    }
    EXPECT_TRUE(low && high);
    // A reversed range draws between the same two ends; equal ends give that value.
    for (int i = 0; i < 100; ++i) {
        const float v = ValueList::Draw({3.0f, 1.0f});
        ASSERT_GE(v, 1.0f);
        ASSERT_LE(v, 3.0f);
    }
    EXPECT_EQ(ValueList::Draw({2.0f, 2.0f}), 2.0f);
}

TEST(DataValueListTest, CheckTheBuiltInDrawIsRepeatableWithASeed) {
    ValueList::SetDefaultRandom(nullptr);
    ValueList::SeedBuiltIn(7);
    const float a = ValueList::Draw({0.0f, 10.0f});
    const float b = ValueList::Draw({0.0f, 10.0f});
    // The same seed restarts the sequence, so the next two draws must repeat a and b in that
    // order.
    ValueList::SeedBuiltIn(7);
    EXPECT_EQ(ValueList::Draw({0.0f, 10.0f}), a);
    EXPECT_EQ(ValueList::Draw({0.0f, 10.0f}), b);
}

TEST(DataValueListTest, CanReplaceTheDefaultRandomSource) {
    // Returns the upper end, so an exact 3.0 shows that this source answered and not the built-in
    // one.
    ValueList::SetDefaultRandom([](float, float second) { return second; });
    EXPECT_EQ(ValueList::Draw({1.0f, 3.0f}), 3.0f);
    ValueList::SetDefaultRandom(nullptr);  // back to the built-in generator
    EXPECT_LE(ValueList::Draw({1.0f, 3.0f}), 3.0f);
}

TEST(DataValueListTest, CheckTruncationToTwoDecimalsGoesTowardZero) {
    EXPECT_FLOAT_EQ(ValueList::TruncateTwoDecimals(1.239f), 1.23f);
    EXPECT_FLOAT_EQ(ValueList::TruncateTwoDecimals(-1.239f), -1.23f);
    EXPECT_FLOAT_EQ(ValueList::TruncateTwoDecimals(2.0049f), 2.0f);
    EXPECT_FLOAT_EQ(ValueList::TruncateTwoDecimals(-0.019f), -0.01f);
    EXPECT_FLOAT_EQ(ValueList::TruncateTwoDecimals(123.456f), 123.45f);
    EXPECT_FLOAT_EQ(ValueList::TruncateTwoDecimals(-5.6789f), -5.67f);
    // -0.009 is cut to zero, not pushed out to -0.01.
    EXPECT_EQ(ValueList::TruncateTwoDecimals(-0.009f), 0.0f);  // -0 equals 0
    EXPECT_EQ(ValueList::TruncateTwoDecimals(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(ValueList::TruncateTwoDecimals(1.5f), 1.5f);
    // Exactly the same float as the decimal written with two places.
    EXPECT_EQ(ValueList::TruncateTwoDecimals(1.239f), 1.23f);
    // EXPECT_EQ allows no difference, while EXPECT_FLOAT_EQ accepts floats up to four steps apart.
    // Lists written through the truncation can then be compared with ==.
    EXPECT_EQ(ValueList::TruncateTwoDecimals(-1.239f), -1.23f);
}

}  // namespace
