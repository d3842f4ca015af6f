/*
 * Covers both halves of the easing code: turning names into Ease values, and evaluating the
 * curves. The name tests go through EaseFromName, with LogCapture catching the warnings for
 * unknown names. The curve tests check the end values for each Ease up to Punch, then a few known
 * points inside the range and the clamping outside it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/debug.h"
#include "engine/tween/ease.h"
#include "engine/tween/log_capture.h"

namespace {

using engine::Ease;

TEST(EaseTest, NamesParseWithOrWithoutTheEasePrefixInAnyCase) {
    struct Case {
        const char* name;
        Ease expected;
    };
    const Case cases[] = {
        {"easeOutBack", Ease::OutBack},       {"OutBack", Ease::OutBack},
        {"outBack", Ease::OutBack},           {"linear", Ease::Linear},
        {"easeInOutSine", Ease::InOutSine},   {"EASEINBOUNCE", Ease::InBounce},
        {"easeSpring", Ease::Spring},         {"punch", Ease::Punch},
        {"InOutElastic", Ease::InOutElastic},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::EaseFromName(c.name), c.expected) << c.name;
    }
}

TEST(EaseTest, AnUnknownNameGivesLinearAndAWarningThatNamesIt) {
    engine_test::LogCapture warnings(engine::LogLevel::Warning);
    EXPECT_EQ(engine::EaseFromName("easeWobble"), Ease::Linear);
    // The prefix with nothing after it is an unknown name too, and gets its own warning.
    EXPECT_EQ(engine::EaseFromName("ease"), Ease::Linear);
    ASSERT_EQ(warnings.Lines().size(), 2u);
    EXPECT_NE(warnings.Lines()[0].find("easeWobble"), std::string::npos);
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsExactlyOnOneExceptPunchWhichReturnsToZero) {
    // The loop relies on Punch being the last enumerator and on the values running from 0 without
    // gaps; a curve added after Punch would not be tested.
    for (int i = 0; i <= static_cast<int>(Ease::Punch); ++i) {
        auto ease = static_cast<Ease>(i);
        std::string name(engine::EaseName(ease));
        // EaseName and EaseFromName must undo each other.
        EXPECT_EQ(engine::EaseFromName(name), ease) << name;
        EXPECT_EQ(engine::EvaluateEase(ease, 0.0f), 0.0f) << name;
        EXPECT_EQ(engine::EvaluateEase(ease, 1.0f), ease == Ease::Punch ? 0.0f : 1.0f) << name;
        // Just inside the ends the curves are continuous with their end values.
        EXPECT_NEAR(engine::EvaluateEase(ease, 0.0001f), 0.0f, 0.02f) << name;
        EXPECT_NEAR(engine::EvaluateEase(ease, 0.9999f), ease == Ease::Punch ? 0.0f : 1.0f, 0.02f)
            << name;
    }
}

TEST(EaseTest, CurvesHaveTheirShapes) {
    EXPECT_FLOAT_EQ(engine::EvaluateEase(Ease::Linear, 0.3f), 0.3f);
    // InQuad is t * t, so 0.5 gives 0.25; OutQuad mirrors it as 1 - 0.5 * 0.5 = 0.75.
    EXPECT_FLOAT_EQ(engine::EvaluateEase(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(engine::EvaluateEase(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(engine::EvaluateEase(Ease::InOutCubic, 0.5f), 0.5f);
    // The first bounce lands at this point: 7.5625 / (2.75 * 2.75) = 1.
    EXPECT_FLOAT_EQ(engine::EvaluateEase(Ease::OutBounce, 1.0f / 2.75f), 1.0f);
    EXPECT_LT(engine::EvaluateEase(Ease::InBack, 0.2f), 0.0f);   // pulls back first
    EXPECT_GT(engine::EvaluateEase(Ease::OutBack, 0.7f), 1.0f);  // overshoots
    EXPECT_GT(engine::EvaluateEase(Ease::Spring, 0.3f), 1.0f);
    EXPECT_GT(engine::EvaluateEase(Ease::Punch, 1.0f / 12.0f), 0.8f);  // out to the full amount
    // Outside 0..1 the progress is clamped.
    EXPECT_EQ(engine::EvaluateEase(Ease::OutBack, -1.0f), 0.0f);
    EXPECT_EQ(engine::EvaluateEase(Ease::OutBack, 2.0f), 1.0f);
}

}  // namespace
