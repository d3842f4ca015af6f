/*
 * Checks that changing the pitch of raw samples gives the right number of frames and values
 * interpolated between neighbours. Typed samples go in and come out as bytes, through one helper
 * used for both 16-bit and float data.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/audio/sdl/pitch_resampler.h"

namespace {

using engine::PitchResampler;

// Sample must match the format argument, since the resampler sees bytes and is told their meaning
// by format alone. The size is passed in bytes, not in samples.
template <class Sample>
std::vector<Sample> Resampled(const std::vector<Sample>& in, int channels,
                              PitchResampler::Format format, float pitch) {
    auto bytes = PitchResampler::Resample(reinterpret_cast<const uint8_t*>(in.data()),
                                          in.size() * sizeof(Sample), channels, format, pitch);
    std::vector<Sample> out(bytes.size() / sizeof(Sample));
    // An empty vector may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!bytes.empty()) {
        std::memcpy(out.data(), bytes.data(), bytes.size());
    }
    return out;
}

TEST(PitchResamplerTest, AHigherPitchGivesFewerFramesAndALowerOneMore) {
    struct Case {
        float pitch;
        size_t frames;
    };
    // The last of the 101 frames has index 100, and the result has floor(100 / pitch) + 1 frames:
    // 51 at pitch 2, and 91 at pitch 1.1, where 100 / 1.1 is about 90.9.
    const Case cases[] = {{1.0f, 101}, {2.0f, 51}, {0.5f, 201}, {1.1f, 91}, {4.0f, 26}};
    std::vector<int16_t> ramp(101);
    for (size_t i = 0; i < ramp.size(); ++i) {
        ramp[i] = static_cast<int16_t>(i * 100);
    }
    for (const Case& c : cases) {
        auto out = Resampled(ramp, 1, PitchResampler::Format::S16, c.pitch);
        ASSERT_EQ(out.size(), c.frames) << c.pitch;
        EXPECT_EQ(out.front(), 0);
        // A ramp stays a ramp: frame k lies at k × pitch of the original.
        size_t k = c.frames / 2;
        // At pitch 2, k is 25, which lies at original frame 50 with value 5000. The tolerance of 1
        // allows for rounding to whole samples.
        EXPECT_NEAR(out[k], static_cast<double>(k) * c.pitch * 100.0, 1.0) << c.pitch;
    }
}

TEST(PitchResamplerTest, ChannelsStayApartAndFloatSamplesInterpolate) {
    std::vector<float> stereo{0.0f, 1.0f, 1.0f, -1.0f};  // two frames: left 0→1, right 1→-1
    // Two frames at half pitch give three, so six samples: the two originals and one midway
    // between them. Mixing up the channels would spoil the midway values.
    auto out = Resampled(stereo, 2, PitchResampler::Format::F32, 0.5f);
    ASSERT_EQ(out.size(), 6u);
    EXPECT_FLOAT_EQ(out[2], 0.5f);  // left, half way
    EXPECT_FLOAT_EQ(out[3], 0.0f);  // right, half way
    EXPECT_FLOAT_EQ(out[4], 1.0f);
    EXPECT_FLOAT_EQ(out[5], -1.0f);
    EXPECT_TRUE(Resampled(std::vector<float>{}, 2, PitchResampler::Format::F32, 2.0f).empty());
}

}  // namespace
